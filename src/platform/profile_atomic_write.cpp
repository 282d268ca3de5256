#include "platform/profile_atomic_write.h"

#include <QSaveFile>

#include "platform/profile_regular_file.h"

namespace veyra::platform::profile {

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
    if (!readyReplacement(filePath, file.handle())) {
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
    // The folder itself is not synced: the rename is atomic either way, so a power cut right after it
    // can only bring back the previous whole file, never a torn one.
    return file.commit() ? ReplaceResult::Replaced : ReplaceResult::Failed;
}

}  // namespace veyra::platform::profile
