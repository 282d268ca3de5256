#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "platform/profile_atomic_write.h"
#include "platform/profile_batch.h"
#include "platform/profile_edit.h"
#include "platform/profile_encoding.h"
#include "platform/profile_lines.h"
#include "platform/profile_lock.h"
#include "platform/profile_name_index.h"
#include "platform/profile_regular_file.h"

namespace veyra::platform {

using namespace profile;

// Where each section's lines are, found in one pass at load. A section's keys are indexed the first
// time that section is asked for, so a large file costs one pass plus one pass over each section read.
struct ProfileSnapshot::Index {
    NameIndex sections;                         // each header with its section's lines
    QMutex keysMutex;                           // copies of a snapshot share the index, maybe across threads
    QHash<qsizetype, NameIndex> keysBySection;  // by where the section's lines begin
};

ProfileSnapshot ProfileSnapshot::load(const QString &filePath) {
    QByteArray bytes;
    if (readRegularFile(filePath, bytes) != ReadResult::Read) return fromFileContent(std::nullopt);
    return fromFileContent(bytes);
}

ProfileSnapshot ProfileSnapshot::fromFileContent(const std::optional<QByteArray> &fileBytes) {
    ProfileSnapshot snapshot;
    auto index = std::make_shared<Index>();
    snapshot.m_index = index;
    if (!fileBytes) return snapshot;
    snapshot.m_exists = true;
    snapshot.m_content = decodeProfile(*fileBytes).utf8;

    const QByteArrayView content(snapshot.m_content);
    QByteArrayView header;  // name of the section whose lines are being passed over
    qsizetype bodyBegin = 0;
    const auto closeSection = [&](qsizetype bodyEnd) {
        if (header.data()) index->sections.add(content, header, Span{bodyBegin, bodyEnd - bodyBegin});
    };
    LineCursor cursor(content);
    Line line;
    while (cursor.next(line)) {
        const QByteArrayView text = content.sliced(line.begin, line.textEnd - line.begin);
        if (!mayBeSectionHeader(text)) continue;
        const ParsedLine parsed = parseLine(text);
        if (parsed.kind != LineKind::Section) continue;
        closeSection(line.begin);
        header = parsed.name;
        bodyBegin = line.next;
    }
    closeSection(content.size());
    index->sections.finish(content);
    return snapshot;
}

QString ProfileSnapshot::value(const QString &section, const QString &key) const {
    if (!m_index) return QString();
    const QString sectionName = matchKey(section);
    const QString keyName = matchKey(key);
    if (sectionName.isEmpty() || keyName.isEmpty()) return QString();
    const QByteArrayView content(m_content);
    const std::optional<Span> body = m_index->sections.find(content, sectionName);
    if (!body) return QString();

    const QMutexLocker locker(&m_index->keysMutex);
    auto keys = m_index->keysBySection.find(body->begin);
    if (keys == m_index->keysBySection.end())
        keys = m_index->keysBySection.emplace(body->begin, keysOf(content, *body));
    const std::optional<Span> value = keys->find(content, keyName);
    return value ? decodeValue(content.sliced(value->begin, value->size)) : QString();
}

QString readProfileString(const QString &filePath, const QString &section, const QString &key) {
    return ProfileSnapshot::load(filePath).value(section, key);
}

std::optional<QByteArray> withProfileString(const QByteArray &fileBytes, const QString &section,
                                            const QString &key, const std::optional<QString> &value) {
    if (!isWritableSectionName(section) || !isWritableKeyName(key)) return std::nullopt;
    const ProfileText text = decodeProfile(fileBytes);
    std::optional<QString> written;
    if (value) written = valueAsWritten(*value);
    const QByteArray updated = withKeySet(text.utf8, section, key, written);
    // Unchanged lines are handed back as they came, not re-encoded.
    if (updated == text.utf8) return fileBytes;
    return encodeProfile(updated, text.encoding);
}

bool writeProfileString(const QString &filePath, const QString &section, const QString &key,
                        const std::optional<QString> &value, std::chrono::milliseconds lockWait) {
    // A batch skips a key it cannot write; alone, that key is a failed write.
    if (!isWritableKeyName(key)) return false;
    return writeProfileStrings(filePath, section, {{key, value}}, lockWait);
}

}  // namespace veyra::platform
