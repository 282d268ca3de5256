#pragma once
// The lock that serialises writers of one profile file across processes, so a read-modify-write of one
// key never drops a key another process wrote at the same moment.
#include <QString>

#ifndef Q_OS_UNIX
#include <QLockFile>
#endif

namespace veyra::platform::profile {

class WriteLock {
public:
    // The lock file is "<settings file>.lock", beside the settings file.
    explicit WriteLock(const QString &settingsFilePath);
    ~WriteLock();
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Waits a few seconds at most. False when another writer holds the lock all that time or the lock
    // file cannot be made at all (folder missing or not writable). A writer that died holding the lock
    // does not block anyone.
    bool acquire();

private:
    QString m_lockPath;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    QLockFile m_lockFile;
#endif
};

}  // namespace veyra::platform::profile
