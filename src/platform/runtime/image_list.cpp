#include "platform/runtime/image_list.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/error_report.h"
#include "platform/runtime/picture_scale.h"

namespace veyra::rt {
namespace {

// A wheel turned notch by notch rescales many times a second; the cache is written once it rests.
constexpr int kCacheWriteDelayMs = 500;

}  // namespace

ImageList::ImageList() {
    m_cacheWrite.setSingleShot(true);
    m_cacheWrite.setInterval(kCacheWriteDelayMs);
    m_cacheWrite.callOnTimeout([this] { flushCache(); });
}

void ImageList::addImage(const QString &key, const QString &path, ImageOptions options) {
    if (!QFileInfo(path).isFile())
        throw ProgramError(errors::kFileNotFound, QStringLiteral("File not found: %1").arg(path));
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        throw ProgramError(errors::kFileNotFound,
                           QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString()));
    // A pending cache write belongs to the entry being replaced.
    if (m_entries.contains(key)) flushCache();
    Entry e;
    e.path = path;
    e.fileSize = size;
    e.options = options;
    m_entries.insert(key, std::move(e));
}

void ImageList::clear() {
    flushCache();
    m_entries.clear();
}

QSize ImageList::imageSize(const QString &key) const {
    const auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? QSize() : it->fileSize;
}

QString ImageList::cacheFile(const QString &key) const {
    return m_cacheFolder.isEmpty() ? QString()
                                   : m_cacheFolder + QLatin1Char('/') + key + QStringLiteral(".picture");
}

void ImageList::decode(Entry &e) {
    QImageReader reader(e.path);
    QImage image = reader.read();
    ++m_decodes;
    if (image.isNull())
        throw ProgramError(
            errors::kFileNotFound,
            QStringLiteral("Cannot read the picture %1: %2").arg(e.path, reader.errorString()));
    // Converted in place rather than into a copy: saves allocating and filling another 4 MB (at
    // 1024 x 1024).
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int largest = e.options.largestSide;
    if (largest > 0 && (image.width() > largest || image.height() > largest))
        image = image.scaled(QSize(largest, largest), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    e.source = std::move(image);
}

ImageList::Entry *ImageList::entry(const QString &key, QSize size, qreal devicePixelRatio) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        throw ProgramError(errors::kInvalidCall, QStringLiteral("No picture with the key %1").arg(key));
    Entry &e = *it;
    if (size.isEmpty()) size = e.fileSize;
    if (e.scaled.size() != size) {
        QImage picture;
        const bool cached = e.options.keepOnDisk && !m_cacheFolder.isEmpty();
        // Only before the first decode: once the picture is in memory, scaling it is quicker than
        // reading the file.
        if (cached && e.source.isNull()) {
            picture = readCachedPicture(cacheFile(key), PictureSource::of(e.path, e.fileSize), size);
            if (!picture.isNull()) ++m_cacheHits;
        }
        e.onDisk = !picture.isNull();
        e.opaqueValid = false;
        if (picture.isNull()) {
            if (e.source.isNull()) decode(e);
            // At one pixel a unit the input region is the scaled pixels' own, found in the same pass.
            const bool unitPixels = devicePixelRatio == 1.0;
            picture = smoothScaled(e.source, size, unitPixels ? &e.opaque : nullptr);
            e.opaqueValid = unitPixels;
            if (cached) scheduleCacheWrite();
        }
        e.scaled = std::move(picture);
        ++m_rescales;
    }
    if (e.scaled.devicePixelRatio() != devicePixelRatio) {
        e.scaled.setDevicePixelRatio(devicePixelRatio);
        e.opaqueValid = false;
    }
    return &e;
}

void ImageList::scheduleCacheWrite() {
    m_cacheWrite.start();
}

void ImageList::flushCache() {
    m_cacheWrite.stop();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        Entry &e = *it;
        if (!e.options.keepOnDisk || m_cacheFolder.isEmpty() || e.onDisk || e.scaled.isNull()) continue;
        // A failed write leaves no cache, which only costs the next start a decode.
        e.onDisk = writeCachedPicture(cacheFile(it.key()), PictureSource::of(e.path, e.fileSize), e.scaled);
    }
}

const QImage &ImageList::scaled(const QString &key, QSize size, qreal devicePixelRatio) {
    return entry(key, size, devicePixelRatio)->scaled;
}

const QRegion &ImageList::opaqueRegion(const QString &key, QSize size, qreal devicePixelRatio) {
    Entry *e = entry(key, size, devicePixelRatio);
    if (e->opaqueValid) return e->opaque;
    const QImage &img = e->scaled;
    if (devicePixelRatio == 1.0) {
        e->opaque = opaquePixels(img);
    } else {
        // One rectangle per run of painted units in each row; a unit counts as painted when the pixel at
        // its centre is.
        QList<QRect> rects;
        // The bounds are read once: QImage's accessors are out-of-line calls, and this loop runs over
        // every unit after each rescale.
        const int pixelWidth = img.width();
        const int pixelHeight = img.height();
        const int width = qRound(pixelWidth / devicePixelRatio);
        const int height = qRound(pixelHeight / devicePixelRatio);
        const auto pixelOf = [devicePixelRatio](int unit, int limit) {
            return qMin(limit - 1, static_cast<int>((unit + 0.5) * devicePixelRatio));
        };
        for (int y = 0; y < height; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(pixelOf(y, pixelHeight)));
            const auto painted = [&](int x) { return qAlpha(row[pixelOf(x, pixelWidth)]) != 0; };
            int x = 0;
            while (x < width) {
                while (x < width && !painted(x)) ++x;
                const int start = x;
                while (x < width && painted(x)) ++x;
                if (x > start) rects.append(QRect(start, y, x - start, 1));
            }
        }
        e->opaque = QRegion();
        e->opaque.setRects(rects.constData(), static_cast<int>(rects.size()));
    }
    e->opaqueValid = true;
    return e->opaque;
}

}  // namespace veyra::rt
