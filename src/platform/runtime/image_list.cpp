#include "platform/runtime/image_list.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/error_report.h"

namespace veyra::rt {

void ImageList::addImage(const QString &key, const QString &path) {
    if (!QFileInfo(path).isFile())
        throw ProgramError(errors::kFileNotFound, QStringLiteral("File not found: %1").arg(path));
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw ProgramError(errors::kFileNotFound,
                           QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString()));
    // Converted in place rather than into a copy: saves allocating and filling another 4 MB (at
    // 1024 x 1024) during start-up.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    m_entries.insert(key, Entry{std::move(image), {}, {}, false});
}

QSize ImageList::imageSize(const QString &key) const {
    const auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? QSize() : it->original.size();
}

ImageList::Entry *ImageList::entry(const QString &key, QSize size) {
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        throw ProgramError(errors::kInvalidCall, QStringLiteral("No picture with the key %1").arg(key));
    Entry &e = *it;
    if (size.isEmpty()) size = e.original.size();
    if (e.scaled.size() != size) {
        e.scaled = size == e.original.size()
                       ? e.original
                       : e.original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        e.opaqueValid = false;
        ++m_rescales;
    }
    return &e;
}

const QImage &ImageList::scaled(const QString &key, QSize size) {
    return entry(key, size)->scaled;
}

const QRegion &ImageList::opaqueRegion(const QString &key, QSize size) {
    Entry *e = entry(key, size);
    if (!e->opaqueValid) {
        // One rectangle per run of non-transparent pixels in each row.
        QList<QRect> rects;
        const QImage &img = e->scaled;
        // The bounds are read once: QImage's accessors are out-of-line calls, and this loop runs over
        // every pixel after each rescale.
        const int width = img.width();
        const int height = img.height();
        for (int y = 0; y < height; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            int x = 0;
            while (x < width) {
                while (x < width && qAlpha(row[x]) == 0) ++x;
                const int start = x;
                while (x < width && qAlpha(row[x]) != 0) ++x;
                if (x > start) rects.append(QRect(start, y, x - start, 1));
            }
        }
        e->opaque = QRegion();
        e->opaque.setRects(rects.constData(), static_cast<int>(rects.size()));
        e->opaqueValid = true;
    }
    return e->opaque;
}

}  // namespace veyra::rt
