#include "platform/profile_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace veyra::platform::profile {

namespace {

// A writer holds the lock for one small read and rename, a few milliseconds; polling with short,
// slightly random pauses keeps two busy writers from running in step.
void pauseBeforeRetry() {
    QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
}

QString timedOut(const QString &lockPath, std::chrono::milliseconds wait) {
    return QStringLiteral("another writer held the lock file %1 for more than %2 ms")
        .arg(QDir::toNativeSeparators(lockPath))
        .arg(wait.count());
}

}  // namespace

#ifdef Q_OS_UNIX

// The lock is the kernel's flock on the lock file, so it goes away with its holder however that holder
// ends; a writer killed with the lock held leaves at most an empty, unlocked file. There is no stale-lock
// guessing from process ids or file ages, which a kill between creating a lock file and filling it
// would defeat.
WriteLock::WriteLock(const QString &settingsFilePath, std::chrono::milliseconds wait)
    : m_settingsPath(settingsFilePath),
      m_lockPath(settingsFilePath + QStringLiteral(".lock")),
      m_wait(wait) {}

WriteLock::~WriteLock() {
    if (m_fd < 0) return;
    // Removed while still locked: a waiter that then gets the lock on the removed file sees that it is
    // no longer the lock file and tries again with the current one.
    if (m_ownsLockFile) ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_fd);
}

bool WriteLock::acquire() {
    const QByteArray path = QFile::encodeName(m_lockPath);
    const QString shownPath = QDir::toNativeSeparators(m_lockPath);
    const QDeadlineTimer deadline(m_wait, Qt::PreciseTimer);
    for (;;) {
        // Never through a symbolic link: one planted at the lock path would otherwise make this process
        // create a file wherever it points. Never waiting on a FIFO put there either.
        const int fd =
            ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int error = errno;
            if (error == EACCES || error == EROFS) return lockSettingsFileItself();
            if (error == EISDIR)
                m_error = QStringLiteral("the lock file %1 is a folder").arg(shownPath);
            else if (error == ELOOP)
                m_error = QStringLiteral("the lock file %1 is a symbolic link").arg(shownPath);
            else
                m_error = QStringLiteral("cannot open the lock file %1: %2")
                              .arg(shownPath, QString::fromLocal8Bit(std::strerror(error)));
            return false;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            m_error = QStringLiteral("the lock file %1 is not a plain file").arg(shownPath);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat named {};
            if (::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                m_fd = fd;
                m_ownsLockFile = true;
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
            m_ownsLockFile = true;
            return true;
        }
        ::close(fd);
        if (deadline.hasExpired()) {
            m_error = timedOut(m_lockPath, m_wait);
            return false;
        }
        pauseBeforeRetry();
    }
}

// A folder that takes no new file takes no lock file either, while the settings file in it may still be
// writable; every writer of that file then locks the file itself, which a rewrite in place keeps.
bool WriteLock::lockSettingsFileItself() {
    const QString shownPath = QDir::toNativeSeparators(m_lockPath);
    const int fd = ::open(QFile::encodeName(m_settingsPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat held {};
    if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        if (fd >= 0) ::close(fd);
        m_error = QStringLiteral("cannot create the lock file %1").arg(shownPath);
        return false;
    }
    const QDeadlineTimer deadline(m_wait, Qt::PreciseTimer);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
            m_fd = fd;
            return true;
        }
        if (deadline.hasExpired()) {
            ::close(fd);
            m_error = timedOut(m_settingsPath, m_wait);
            return false;
        }
        pauseBeforeRetry();
    }
}

#else

WriteLock::WriteLock(const QString &settingsFilePath, std::chrono::milliseconds wait)
    : m_settingsPath(settingsFilePath),
      m_lockPath(settingsFilePath + QStringLiteral(".lock")),
      m_wait(wait),
      m_lockFile(m_lockPath) {
    // A holder needs milliseconds; an older lock file whose owner cannot be checked is abandoned.
    m_lockFile.setStaleLockTime(3000);
}

WriteLock::~WriteLock() = default;

bool WriteLock::acquire() {
    // QLockFile's own waiting sleeps 100 ms and more between tries, far longer than a write takes.
    const QDeadlineTimer deadline(m_wait, Qt::PreciseTimer);
    for (;;) {
        if (m_lockFile.tryLock(0)) return true;
        if (m_lockFile.error() != QLockFile::LockFailedError) {
            m_error =
                QStringLiteral("cannot create the lock file %1").arg(QDir::toNativeSeparators(m_lockPath));
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = timedOut(m_lockPath, m_wait);
            return false;
        }
        pauseBeforeRetry();
    }
}

#endif

}  // namespace veyra::platform::profile
