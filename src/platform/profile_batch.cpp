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

bool writeProfileStrings(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes,
                         std::chrono::milliseconds lockWait) {
    if (!isWritableSectionName(section)) return false;
    if (!QFileInfo(filePath).absoluteDir().exists()) return false;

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

    QByteArray updated = content;
    bool anyValue = false;
    for (const ProfileWrite &write : writes) {
        // A removal from a file that does not exist yet leaves it missing, as the single write does.
        if (!exists && !anyValue && !write.value) continue;
        // Each write goes through the single write's own edit, so encodings and line ends match.
        const std::optional<QByteArray> next = withProfileString(updated, section, write.key, write.value);
        if (!next) continue;
        updated = *next;
        if (write.value) anyValue = true;
    }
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
