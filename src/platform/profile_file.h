#pragma once
// Reading and writing one "key=value" in a sectioned profile (INI) file, with the behaviour users of
// Windows profile files expect: section and key names match without regard to case, blanks around
// names and values are ignored, a pair of matching quotes around a value is dropped when read, a
// missing section is appended, and every other byte of the file survives a write unchanged.
//
// Writes are crash-safe: the new content goes to a temporary file beside the old one, is flushed to
// disk and renamed over it, so a crash leaves either the old file or the new one. Writers are
// serialised through a lock file beside the settings file, so two processes writing different keys at
// the same time both keep their key.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace veyra::platform {

// Longest value handed back by a read; a longer one is cut, never in the middle of a character.
inline constexpr int kProfileValueMaxChars = 499;

// One value, or "" when the file, the section or the key is missing or the value is empty. Only the first
// section of that name is searched and the first key of that name in it wins. Bytes that are not UTF-8
// read as replacement characters.
QString readProfileString(const QString &filePath, const QString &section, const QString &key);

// Writes one value; std::nullopt removes the key (its section header stays). A missing file is created
// when its folder exists. CR and LF in the value are written as blanks, so a value always stays one
// line. Returns false when nothing could be written (missing folder, read-only file, lock not obtained,
// an empty section or key name, or a name that would read back as a different line): the file then
// holds what it held before.
bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const std::optional<QString> &value);

// The file read once, for reading many keys at start-up without reading the file many times; value()
// answers exactly what readProfileString would have for the file as it was at load. A large file stays
// quick: sections are found in one pass and a section's keys are indexed when it is first asked for.
class ProfileSnapshot {
public:
    static ProfileSnapshot load(const QString &filePath);
    bool exists() const { return m_exists; }
    QString value(const QString &section, const QString &key) const;

private:
    struct Index;
    QByteArray m_content;
    std::shared_ptr<Index> m_index;  // shared by copies; fills in lazily, under its own lock
    bool m_exists = false;
};

}  // namespace veyra::platform
