#include "platform/profile_atomic_write.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veyra::platform::profile {

namespace {

#ifdef Q_OS_UNIX
// The new file is made by this process and so would belong to it: a settings file that root wrote for
// a user would no longer be the user's, who could then not save a setting again. A process that may not
// give the file away keeps at least the group where it is a member of it.
bool keepOwner(const QString &filePath, int tempFd) {
    struct stat old {};
    if (::stat(QFile::encodeName(filePath).constData(), &old) != 0) return errno == ENOENT;
    if (::fchown(tempFd, old.st_uid, old.st_gid) == 0) return true;
    if (errno != EPERM) return false;
    if (::fchown(tempFd, uid_t(-1), old.st_gid) != 0 && errno != EPERM) return false;
    return true;
}
#endif

}  // namespace

ReplaceResult replaceFileAtomically(const QString &filePath, const QByteArray &content) {
    QSaveFile file(filePath);
    // Writing in place when no temporary file can be made would bring back torn files; the caller
    // decides whether that is better than not writing at all.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return ReplaceResult::NoTemporaryFile;
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
#ifdef Q_OS_UNIX
    // The new content must be on disk before the rename makes it the file; QSaveFile does sync on
    // commit today, but that is not part of its documented contract.
    if (!keepOwner(filePath, file.handle()) || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
#endif
    // The folder itself is not synced: the rename is atomic either way, so a power cut right after it
    // can only bring back the previous whole file, never a torn one.
    return file.commit() ? ReplaceResult::Replaced : ReplaceResult::Failed;
}

}  // namespace veyra::platform::profile
