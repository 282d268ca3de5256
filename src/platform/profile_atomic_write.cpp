#include "platform/profile_atomic_write.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace veyra::platform::profile {

bool replaceFileAtomically(const QString &filePath, const QByteArray &content) {
    QSaveFile file(filePath);
    // Writing in place when no temporary file can be made would bring back torn files.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_UNIX
    // The new content must be on disk before the rename makes it the file; QSaveFile does sync on
    // commit today, but that is not part of its documented contract.
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
#endif
    // The folder itself is not synced: the rename is atomic either way, so a power cut right after it
    // can only bring back the previous whole file, never a torn one.
    return file.commit();
}

}  // namespace veyra::platform::profile
