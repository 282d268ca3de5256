#include "platform/profile_batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile_atomic_write.h"
#include "platform/profile_edit.h"
#include "platform/profile_file.h"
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

}  // namespace

bool writeProfileStrings(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes,
                         std::chrono::milliseconds lockWait) {
    if (!isWritableSectionName(section)) return false;
    if (!QFileInfo(filePath).absoluteDir().exists()) return false;
    if (holdsAlready(filePath, section, writes)) return true;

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
