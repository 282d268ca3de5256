/*
 * Writes a scaled picture to one file and reads it back only when every recorded fact about its
 * source still holds. The file is a fixed header, then the source path in UTF-8, then the raw
 * pixel rows. The reader checks the total length first, then the header fields, then the path, and
 * finally a checksum of the pixels, returning a null image at the first mismatch. The writer
 * builds the same header from the same PictureSource, so both sides must agree on the header
 * layout and on 4-byte pixels with no row padding.
 */
#include "platform/runtime/picture_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

namespace veyra::rt {
namespace {

constexpr char kMagic[8] = {'V', 'E', 'Y', 'R', 'A', 'P', 'I', 'C'};
// Raising this makes every existing cache file fail the header check and be rebuilt.
constexpr quint32 kFormatVersion = 1;

// Fixed-size part of the file; the source path (UTF-8) and then the pixel rows follow it.
struct Header {
    // Written and read as raw bytes, so its layout must stay the same between writer and reader.
    char magic[8];
    quint32 version;
    quint32 pathBytes;
    qint64 sourceBytes;
    qint64 sourceModifiedMs;
    qint32 sourceWidth;
    qint32 sourceHeight;
    qint32 width;
    qint32 height;
    quint64 checksum;
};

// Not cryptographic: it only has to notice a file damaged or half-written by something else.
quint64 checksumOf(const uchar *data, qsizetype bytes) {
    // Whole 8-byte words are mixed first, with an extra shift after each multiply, then any
    // remaining 1 to 7 bytes one at a time.
    quint64 hash = 0xcbf29ce484222325ULL;
    qsizetype i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ULL;
        hash ^= hash >> 29;
    }
    for (; i < bytes; ++i) hash = (hash ^ data[i]) * 0x100000001b3ULL;
    return hash;
}

qsizetype pixelBytes(QSize size) {
    // Four bytes a pixel: 100 x 50 gives 20000.
    return static_cast<qsizetype>(size.width()) * size.height() * 4;
}

}  // namespace

PictureSource PictureSource::of(const QString &path, QSize size) {
    PictureSource source;
    source.path = QFileInfo(path).absoluteFilePath();
    source.size = size;
    const QFileInfo info(path);
    // A missing file keeps bytes at -1, which both readCachedPicture and writeCachedPicture
    // refuse.
    if (!info.isFile()) return source;
    source.bytes = info.size();
    source.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    return source;
}

QImage readCachedPicture(const QString &file, const PictureSource &source, QSize size) {
    if (source.bytes < 0 || size.isEmpty()) return QImage();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return QImage();
    const QByteArray path = source.path.toUtf8();
    const qsizetype pixels = pixelBytes(size);
    // Checking the length first rejects truncated or foreign files cheaply. For example, a 100 x
    // 50 picture expects sizeof(Header) + path bytes + 20000.
    const qint64 expected = static_cast<qint64>(sizeof(Header)) + path.size() + pixels;
    if (in.size() != expected) return QImage();
    Header header{};
    if (in.read(reinterpret_cast<char *>(&header), sizeof header) != sizeof header) return QImage();
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFormatVersion ||
        header.pathBytes != static_cast<quint32>(path.size()) || header.sourceBytes != source.bytes ||
        header.sourceModifiedMs != source.modifiedMs || header.sourceWidth != source.size.width() ||
        header.sourceHeight != source.size.height() || header.width != size.width() ||
        header.height != size.height())
        return QImage();
    // The same size and time but a different path still counts as a different source.
    if (in.read(path.size()) != path) return QImage();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return QImage();
    // Rows of 32-bit pixels have no padding, so the pixels are read and checked as one run.
    if (picture.bytesPerLine() != static_cast<qsizetype>(size.width()) * 4) return QImage();
    if (in.read(reinterpret_cast<char *>(picture.bits()), pixels) != pixels) return QImage();
    if (checksumOf(picture.constBits(), pixels) != header.checksum) return QImage();
    return picture;
}

bool writeCachedPicture(const QString &file, const PictureSource &source, const QImage &picture) {
    // Refused unless the bytes match exactly what readCachedPicture will read into a fresh
    // premultiplied image.
    if (source.bytes < 0 || picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied ||
        picture.bytesPerLine() != picture.width() * 4)
        return false;
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    const QByteArray path = source.path.toUtf8();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.pathBytes = static_cast<quint32>(path.size());
    header.sourceBytes = source.bytes;
    header.sourceModifiedMs = source.modifiedMs;
    header.sourceWidth = source.size.width();
    header.sourceHeight = source.size.height();
    header.width = picture.width();
    header.height = picture.height();
    header.checksum = checksumOf(picture.constBits(), pixelBytes(picture.size()));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(path);
    out.write(reinterpret_cast<const char *>(picture.constBits()), pixelBytes(picture.size()));
    // Only a successful commit puts the file in place; otherwise any earlier file stays.
    return out.commit();
}

}  // namespace veyra::rt
