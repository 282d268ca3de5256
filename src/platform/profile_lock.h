#pragma once
// The lock that serialises writers of one profile file across processes, so a read-modify-write of one
// key never drops a key another process wrote at the same moment.
#include <QString>
#include <chrono>

#include "platform/profile_file.h"

#ifndef Q_OS_UNIX
#include <QLockFile>
#endif

namespace veyra::platform::profile {

class WriteLock {
public:
    // The lock file is "<settings file>.lock", beside the settings file.
    explicit WriteLock(const QString &settingsFilePath, std::chrono::milliseconds wait = kProfileLockWait);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Waits at most the given time. False when another writer holds the lock all that time or there is
    // no lock to be had: the lock path is a folder, a symbolic link or anything but a plain file, or the
    // lock file cannot be made and there is no settings file to lock instead. A writer that died
    // holding the lock does not block anyone. errorString() then says why.
    bool acquire();
    QString errorString() const { return m_error; }

private:
    QString m_settingsPath;
    QString m_lockPath;
    std::chrono::milliseconds m_wait;
    QString m_error;
#ifdef Q_OS_UNIX
    bool lockSettingsFileItself();
    int m_fd = -1;
    bool m_ownsLockFile = false;
#else
    QLockFile m_lockFile;
#endif
};

}  // namespace veyra::platform::profile
