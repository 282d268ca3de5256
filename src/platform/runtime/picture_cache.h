#pragma once
// One scaled picture kept on disk between runs, so that a start at an unchanged size shows it without
// decoding the large PNG it came from. The file names its source (path, byte size, modification time,
// pixel size) and carries a checksum of its pixels: anything that does not match in every respect is
// treated as no file at all, and the caller rebuilds it from the PNG.
#include <QDateTime>
#include <QImage>
#include <QString>

namespace veyra::rt {

struct PictureSource {
    QString path;
    qint64 bytes = -1;
    qint64 modifiedMs = 0;
    QSize size;

    // The file as it is on disk now; bytes stays -1 when it cannot be read.
    static PictureSource of(const QString &path, QSize size);
};

// Premultiplied ARGB pixels at exactly `size`, or a null image for a missing, truncated, foreign or
// stale file.
QImage readCachedPicture(const QString &file, const PictureSource &source, QSize size);
// Writes the picture under a temporary name and renames it into place, so a reader never sees half a
// file; false when it could not be written (the cache is then merely missing).
bool writeCachedPicture(const QString &file, const PictureSource &source, const QImage &picture);

}  // namespace veyra::rt
