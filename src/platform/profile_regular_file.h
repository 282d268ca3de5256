#pragma once
// The settings file's dealings with the file system, implemented once per system (linux/,
// windows/) but for isReadOnlyFile. The settings path is opened only when it is an ordinary file: a
// FIFO would block the opening process until some other program opened its other end, and a device
// may never end or may act on being read; neither is a settings file, so neither is ever opened.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

// What tells one version of a file from another without reading it: which file sits at the path, its
// size, and when its content and its entry last changed. Taken with one look-up of the path, cheap
// enough for a timer that ticks all day.
struct FileStamp {
    bool exists = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 bytes = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};
FileStamp fileStamp(const QString &filePath);

// Writes the content over the existing regular file, cuts it to that length and flushes it to disk.
// Not crash-safe: only for a file whose folder allows no temporary file beside it.
bool rewriteFileInPlace(const QString &filePath, const QByteArray &content);

// Readies the new file of a whole-file replacement, open at the given handle, before it is renamed over
// the file at the path: where files have owners it takes the old file's owner and group as far as this
// process may set them, and its content is on disk when this returns true.
bool readyReplacement(const QString &filePath, int newFileHandle);

}  // namespace veyra::platform::profile
