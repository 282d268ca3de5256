// The settings file's dealings with the file system, through Qt's file classes.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "platform/profile_lines.h"
#include "platform/profile_regular_file.h"

namespace veyra::platform::profile {

ReadResult readRegularFile(const QString &filePath, QByteArray &content) {
    const QFileInfo info(filePath);
    if (!info.exists()) return ReadResult::Missing;
    if (!info.isFile()) return ReadResult::Refused;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Refused;
    content = file.readAll();
    return file.error() == QFileDevice::NoError ? ReadResult::Read : ReadResult::Refused;
}

bool rewriteFileInPlace(const QString &filePath, const QByteArray &content) {
    if (!QFileInfo(filePath).isFile()) return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadWrite)) return false;
    // The space for the new content is taken before a byte of the old file changes: a full disk
    // refuses the growth while the old file is still whole.
    const qint64 oldSize = file.size();
    if (content.size() > oldSize && !file.resize(content.size())) {
        file.resize(oldSize);
        return false;
    }
    return file.write(content) == content.size() && file.resize(content.size()) && file.flush();
}

FileStamp fileStamp(const QString &filePath) {
    FileStamp stamp;
    const QFileInfo info(filePath);
    if (!info.exists()) return stamp;
    stamp.exists = true;
    stamp.bytes = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    return stamp;
}

// A file has no owner to keep that a rename would change, and QSaveFile flushes the new file to disk
// on commit.
bool readyReplacement(const QString &, int) {
    return true;
}

QByteArray nativeLineBreak() {
    return QByteArrayLiteral("\r\n");
}

}  // namespace veyra::platform::profile
