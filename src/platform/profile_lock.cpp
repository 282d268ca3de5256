#include "platform/profile_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace veyra::platform::profile {

namespace {

constexpr int kWaitAtMostMs = 5000;

// A writer holds the lock for one small read and rename, a few milliseconds; polling with short,
// slightly random pauses keeps two busy writers from running in step.
void pauseBeforeRetry() {
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
}

}  // namespace

#ifdef Q_OS_UNIX

// The lock is the kernel's flock on the lock file, so it goes away with its holder however that holder
// ends; a writer killed with the lock held leaves at most an empty, unlocked file. There is no stale-lock
// guessing from process ids or file ages, which a kill between creating a lock file and filling it
// would defeat.
WriteLock::WriteLock(const QString &settingsFilePath)
    : m_lockPath(settingsFilePath + QStringLiteral(".lock")) {}

WriteLock::~WriteLock() {
    if (m_fd < 0) return;
    // Removed while still locked: a waiter that then gets the lock on the removed file sees that it is
    // no longer the lock file and tries again with the current one.
    ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
}

bool WriteLock::acquire() {
    const QByteArray path = QFile::encodeName(m_lockPath);
    const QDeadlineTimer deadline(kWaitAtMostMs);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_fd = fd;
                return true;
            }
            ::close(fd);  // the previous holder removed this file on release; take the current one
            continue;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            // A file system without flock: writes still replace the file whole, only two programs
            // writing at the same instant could drop one key; better than never saving settings.
            m_fd = fd;
            return true;
        }
        ::close(fd);
        if (deadline.hasExpired()) return false;
        pauseBeforeRetry();
    }
}

#else

WriteLock::WriteLock(const QString &settingsFilePath)
    : m_lockPath(settingsFilePath + QStringLiteral(".lock")), m_lockFile(m_lockPath) {
    // A holder needs milliseconds; an older lock file whose owner cannot be checked is abandoned.
    m_lockFile.setStaleLockTime(3000);
}

WriteLock::~WriteLock() = default;

bool WriteLock::acquire() {
    // QLockFile's own waiting sleeps 100 ms and more between tries, far longer than a write takes.
    const QDeadlineTimer deadline(kWaitAtMostMs);
    for (;;) {
        if (m_lockFile.tryLock(0)) return true;
        if (m_lockFile.error() != QLockFile::LockFailedError) return false;
        if (deadline.hasExpired()) return false;
        pauseBeforeRetry();
    }
}

#endif

}  // namespace veyra::platform::profile
