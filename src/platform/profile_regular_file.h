#pragma once
// Opening the settings path only when it is an ordinary file. A FIFO would block the opening process
// until some other program opened its other end, and a device may never end or may act on being read;
// neither is a settings file, so neither is ever opened.
#include <QByteArray>
#include <QString>

namespace veyra::platform::profile {

enum class ReadResult {
    Missing,  // nothing at the path
    Read,     // a regular file, read whole
    Refused,  // not a regular file, or it could not be read
};

// A symbolic link is followed: a settings file kept elsewhere and linked in is still the settings file.
ReadResult readRegularFile(const QString &filePath, QByteArray &content);

// The Windows read-only attribute has no exact counterpart here; a file nobody may write to is the
// nearest, and unlike access() it also holds for a process running as root.
bool isReadOnlyFile(const QString &filePath);

// Writes the content over the existing regular file, cuts it to that length and flushes it to disk.
// Not crash-safe: only for a file whose folder allows no temporary file beside it.
bool rewriteFileInPlace(const QString &filePath, const QByteArray &content);

}  // namespace veyra::platform::profile
