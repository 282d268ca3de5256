// The settings file's dealings with the file system, through POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/profile_lines.h"
#include "platform/profile_regular_file.h"

namespace veyra::platform::profile {

namespace {

// The path is looked at before it is opened, and the opened file again: something else may have been
// put at the path in between. O_NONBLOCK keeps the open itself from waiting on a FIFO put there.
int openRegularFile(const QByteArray &path, int flags) {
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool readAll(int fd, QByteArray &content) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    content.clear();
    content.reserve(qsizetype(info.st_size) + 1);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.append(buffer, qsizetype(got));
    }
}

bool writeAll(int fd, const QByteArray &content) {
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, data, size_t(left));
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += done;
        left -= done;
    }
    return true;
}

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

// Overwriting in place cannot be taken back, so the space for the new content is reserved before a
// byte of the old file changes: a full disk or a file-size limit then refuses the write while the old
// file is still whole, where a write stopped half way would leave it torn. A reservation that failed
// part way may have lengthened the file; it is cut back to its old length.
bool reserveSpace(int fd, qsizetype bytes) {
    if (bytes == 0) return true;
    struct stat before {};
    if (::fstat(fd, &before) != 0) return false;
    int failure = 0;
    do failure = ::posix_fallocate(fd, 0, off_t(bytes));
    while (failure == EINTR);
    if (failure == 0) return true;
    struct stat after {};
    if (::fstat(fd, &after) == 0 && after.st_size != before.st_size) {
        // Cutting back needs no space; should it fail all the same, the write is still refused.
        const int cut = ::ftruncate(fd, before.st_size);
        static_cast<void>(cut);
    }
    return false;
}

}  // namespace

ReadResult readRegularFile(const QString &filePath, QByteArray &content) {
    const QByteArray path = QFile::encodeName(filePath);
    struct stat named {};
    if (::stat(path.constData(), &named) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Refused;
    if (!S_ISREG(named.st_mode)) return ReadResult::Refused;
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) return ReadResult::Refused;
    const bool read = readAll(fd, content);
    ::close(fd);
    return read ? ReadResult::Read : ReadResult::Refused;
}

bool rewriteFileInPlace(const QString &filePath, const QByteArray &content) {
    const int fd = openRegularFile(QFile::encodeName(filePath), O_WRONLY);
    if (fd < 0) return false;
    if (!reserveSpace(fd, content.size())) {
        ::close(fd);
        return false;
    }
    const bool written =
        writeAll(fd, content) && ::ftruncate(fd, off_t(content.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

FileStamp fileStamp(const QString &filePath) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(filePath).constData(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.device = qint64(info.st_dev);
    stamp.inode = qint64(info.st_ino);
    stamp.bytes = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

// The new content must be on disk before the rename makes it the file; QSaveFile does sync on commit
// today, but that is not part of its documented contract.
bool readyReplacement(const QString &filePath, int newFileHandle) {
    return keepOwner(filePath, newFileHandle) && ::fsync(newFileHandle) == 0;
}

QByteArray nativeLineBreak() {
    return QByteArrayLiteral("\n");
}

}  // namespace veyra::platform::profile
