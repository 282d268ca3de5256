#include "platform/profile_regular_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veyra::platform::profile {

#ifdef Q_OS_UNIX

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
    const bool written =
        writeAll(fd, content) && ::ftruncate(fd, off_t(content.size())) == 0 && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

#else

ReadResult readRegularFile(const QString &filePath, QByteArray &content) {
    const QFileInfo info(filePath);
    if (!info.exists()) return ReadResult::Missing;
    if (!info.isFile()) return ReadResult::Refused;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Refused;
    content = file.readAll();
    return file.error() == QFileDevice::NoError ? ReadResult::Read : ReadResult::Refused;
}

bool rewriteFileInPlace(const QString &filePath, const QByteArray &content) {
    if (!QFileInfo(filePath).isFile()) return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadWrite)) return false;
    return file.write(content) == content.size() && file.resize(content.size()) && file.flush();
}

#endif

FileStamp fileStamp(const QString &filePath) {
    FileStamp stamp;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(filePath).constData(), &info) != 0) return stamp;
    stamp.device = qint64(info.st_dev);
    stamp.inode = qint64(info.st_ino);
    stamp.bytes = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
#else
    const QFileInfo info(filePath);
    if (!info.exists()) return stamp;
    stamp.bytes = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    stamp.exists = true;
    return stamp;
}

bool isReadOnlyFile(const QString &filePath) {
    const QFileInfo info(filePath);
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

}  // namespace veyra::platform::profile
