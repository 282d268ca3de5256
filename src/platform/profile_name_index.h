#pragma once
// Names found in a profile file (its sections, or the keys of one section), looked up without regard to
// case. Built without decoding or copying any ASCII name, so a file of hundreds of thousands of lines
// is still quick to search.
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace veyra::platform::profile {

// A stretch of the file's content.
struct Span {
    qsizetype begin = 0;
    qsizetype size = 0;
};

class NameIndex {
public:
    void reserve(size_t names) { m_entries.reserve(names); }
    // The name must lie inside the content; the same content is passed to find.
    void add(QByteArrayView content, QByteArrayView name, Span payload);
    // Called once, after the last add, with the same content.
    void finish(QByteArrayView content);
    // The payload of the first name added that matches one in matchKey form.
    std::optional<Span> find(QByteArrayView content, const QString &matchForm) const;

private:
    struct Entry {
        quint32 hash = 0;
        Span name;
        Span payload;
    };
    std::vector<Entry> m_entries;  // in the order added
    // Open addressing over the entries (entry number + 1; 0 is free), holding only the first entry of
    // each name. Plain arrays, no sorting and no per-name allocation.
    std::vector<qint32> m_slots;
};

// The keys of one section's lines, each with its raw value.
NameIndex keysOf(QByteArrayView content, Span sectionBody);

}  // namespace veyra::platform::profile
