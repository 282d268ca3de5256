#pragma once
// Replacing a whole file so that a crash at any moment leaves either the old content or the new one.
#include <QByteArray>
#include <QString>

namespace veyra::platform::profile {

enum class ReplaceResult {
    Replaced,
    NoTemporaryFile,  // the folder takes no new file; the file is untouched
    Failed,           // a later step failed; the file is untouched
};

// Writes to a temporary file in the same folder, flushes it to disk and renames it over the file. An
// existing file's permissions are kept, and so are its owner and group as far as this process may set
// them.
ReplaceResult replaceFileAtomically(const QString &filePath, const QByteArray &content);

}  // namespace veyra::platform::profile
