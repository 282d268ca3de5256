#pragma once
// Pictures by key, read from PNG files, with the last scaled copy of each kept so that painting at an
// unchanged size is a plain blit. A picture is decoded only when a size is first asked for, and may keep
// a reduced copy in place of the full file, and its last scaled copy on disk for the next start.
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTimer>

#include "platform/runtime/picture_cache.h"

namespace veyra::rt {

struct ImageOptions {
    // The largest side ever drawn, in device pixels; 0 keeps the decoded picture at its own size.
    int largestSide = 0;
    // Keep the last scaled copy in the cache folder, so the next start at that size decodes nothing.
    bool keepOnDisk = false;
};

class ImageList {
public:
    ImageList();

    // Registers a PNG under a key; throws ProgramError 53 when the file is missing or is no picture.
    // Only its header is read here.
    void addImage(const QString &key, const QString &path, ImageOptions options = {});
    bool contains(const QString &key) const { return m_entries.contains(key); }
    QSize imageSize(const QString &key) const;
    void clear();

    // Where pictures marked keepOnDisk are kept between runs; empty keeps none.
    void setCacheFolder(const QString &folder) { m_cacheFolder = folder; }
    QString cacheFile(const QString &key) const;
    // Writes now what would otherwise be written a moment after the last rescale.
    void flushCache();

    // The picture at the given pixel size (smooth scaling), rescaled only when the size changes. The
    // copy carries the device pixel ratio, so that drawn at a point it covers size / ratio units.
    const QImage &scaled(const QString &key, QSize size, qreal devicePixelRatio = 1.0);
    // The pixels of that scaled picture that are not fully transparent, in units (one pixel at a ratio
    // of 1).
    const QRegion &opaqueRegion(const QString &key, QSize size, qreal devicePixelRatio = 1.0);
    // How many rescales have happened, so tests and the benchmark can tell a blit from a rescale.
    int rescaleCount() const { return m_rescales; }
    // How many times a PNG was decoded, and how many pictures came from the cache instead.
    int decodeCount() const { return m_decodes; }
    int cacheHitCount() const { return m_cacheHits; }

private:
    struct Entry {
        QString path;
        QSize fileSize;
        ImageOptions options;
        QImage source;  // decoded on first need, at most options.largestSide on a side
        QImage scaled;
        QRegion opaque;
        bool opaqueValid = false;
        bool onDisk = false;  // the scaled copy is what the cache file holds
    };
    Entry *entry(const QString &key, QSize size, qreal devicePixelRatio);
    void decode(Entry &e);
    void scheduleCacheWrite();

    QHash<QString, Entry> m_entries;
    QString m_cacheFolder;
    QTimer m_cacheWrite;
    int m_rescales = 0;
    int m_decodes = 0;
    int m_cacheHits = 0;
};

}  // namespace veyra::rt
