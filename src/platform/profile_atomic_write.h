#pragma once
// Replacing a whole file so that a crash at any moment leaves either the old content or the new one.
#include <QByteArray>
#include <QString>

namespace veyra::platform::profile {

// Writes to a temporary file in the same folder, flushes it to disk and renames it over the file; an
// existing file's permissions are kept. False when any step fails; the file is then untouched.
bool replaceFileAtomically(const QString &filePath, const QByteArray &content);

}  // namespace veyra::platform::profile
