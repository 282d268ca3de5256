#include "platform/profile_batch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include "platform/profile_atomic_write.h"
#include "platform/profile_edit.h"
#include "platform/profile_file.h"
#include "platform/profile_lines.h"
#include "platform/profile_lock.h"
#include "platform/profile_regular_file.h"

namespace veyra::platform {

using namespace profile;

namespace {

// The file's content after the writes, as the single writes one by one would leave it; `anyValue` tells
// whether a write put a value rather than removed one.
QByteArray withWrites(const QByteArray &content, bool exists, const QString &section,
                      const QList<ProfileWrite> &writes, bool &anyValue) {
    QByteArray updated = content;
    anyValue = false;
    for (const ProfileWrite &write : writes) {
        // A removal from a file that does not exist yet leaves it missing, as the single write does.
        if (!exists && !anyValue && !write.value) continue;
        // Each write goes through the single write's own edit, so encodings and line ends match.
        const std::optional<QByteArray> next = withProfileString(updated, section, write.key, write.value);
        if (!next) continue;
        updated = *next;
        if (write.value) anyValue = true;
    }
    return updated;
}

// Whether the file holds already what the writes would leave in it, read without the lock. Such a write
// changes nothing whenever it is made, so it can be taken as made at that read: no lock file is created
// and removed, which the preferences window's position tick would otherwise do every 10 seconds all day.
bool holdsAlready(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes) {
    QByteArray content;
    if (readRegularFile(filePath, content) != ReadResult::Read) return false;
    bool anyValue = false;
    return withWrites(content, true, section, writes, anyValue) == content && !isReadOnlyFile(filePath);
}

// The values each settings file was last seen to hold, with the file's stamp at that moment: while the
// stamp is the same, a write of those values again changes nothing, and one look-up of the path tells
// so, where reading and parsing the file would take several.
class HeldValues {
public:
    static constexpr qint64 kSettledNs = 2'000'000'000;

    bool hold(const QString &filePath, const FileStamp &stamp, const QString &section,
              const QList<ProfileWrite> &writes) {
        if (!stamp.exists) return false;
        const QMutexLocker locker(&m_mutex);
        const auto file = m_files.constFind(filePath);
        if (file == m_files.constEnd() || !(file->stamp == stamp) || file->section != section) return false;
        for (const ProfileWrite &write : writes) {
            const auto held = file->values.constFind(write.key);
            if (held == file->values.constEnd() || *held != write.value) return false;
        }
        return true;
    }
    void remember(const QString &filePath, const FileStamp &stamp, const QString &section,
                  const QList<ProfileWrite> &writes) {
        // A file's times move in steps of a few milliseconds: a file changed within the same step as the
        // look that verified it could change again unseen, with the same size and the same times. Only a
        // file that has rested for a while is taken at its stamp.
        const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
        const qint64 restedNs = m_settledAge ? qint64(m_settledAge->count()) * 1000000
                                             : nowNs - qMax(stamp.modifiedNs, stamp.changedNs);
        if (restedNs < kSettledNs) return;
        const QMutexLocker locker(&m_mutex);
        File &file = m_files[filePath];
        if (!(file.stamp == stamp) || file.section != section) {
            file = File{stamp, section, {}};
        }
        for (const ProfileWrite &write : writes) {
            // The file matches keys without regard to case: a write under another spelling of the same
            // key is not known to leave the line as it is, so only the latest spelling is kept.
            const QString name = matchKey(write.key);
            file.values.removeIf([&name](const auto &held) { return matchKey(held.key()) == name; });
            file.values.insert(write.key, write.value);
        }
    }

    std::optional<std::chrono::milliseconds> m_settledAge;

private:
    struct File {
        FileStamp stamp;
        QString section;
        QHash<QString, std::optional<QString>> values;
    };
    QMutex m_mutex;
    QHash<QString, File> m_files;
};

HeldValues &heldValues() {
    static HeldValues values;
    return values;
}

}  // namespace

void overrideSettledAge(std::optional<std::chrono::milliseconds> age) {
    heldValues().m_settledAge = age;
}

bool writeProfileStrings(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes,
                         std::chrono::milliseconds lockWait) {
    if (!isWritableSectionName(section)) return false;
    // Taken before the file is read: should it change in between, the stamp kept is already out of date
    // and the next write looks at the file again.
    const FileStamp before = fileStamp(filePath);
    if (heldValues().hold(filePath, before, section, writes)) return true;
    if (!QFileInfo(filePath).absoluteDir().exists()) return false;
    if (holdsAlready(filePath, section, writes)) {
        heldValues().remember(filePath, before, section, writes);
        return true;
    }

    WriteLock lock(filePath, lockWait);
    if (!lock.acquire()) {
        qWarning("Settings not saved: %s", qPrintable(lock.errorString()));
        return false;
    }

    // Looked at only under the lock, with the same rules as a single write: only a regular file is
    // read, and a file nobody may write to is left alone.
    QByteArray content;
    const ReadResult read = readRegularFile(filePath, content);
    if (read == ReadResult::Refused) return false;
    const bool exists = read == ReadResult::Read;
    if (exists && isReadOnlyFile(filePath)) return false;

    bool anyValue = false;
    const QByteArray updated = withWrites(content, exists, section, writes, anyValue);
    if (exists ? updated == content : !anyValue) return true;
    switch (replaceFileAtomically(filePath, updated)) {
        case ReplaceResult::Replaced:
            return true;
        case ReplaceResult::NoTemporaryFile:
            // Saving without the crash safety beats silently not saving at all.
            return exists && rewriteFileInPlace(filePath, updated);
        case ReplaceResult::Failed:
            return false;
    }
    return false;
}

}  // namespace veyra::platform
