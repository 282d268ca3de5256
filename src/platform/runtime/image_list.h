#pragma once
// Pictures by key, loaded once from PNG files, with the last scaled copy of each kept so that painting
// at an unchanged size is a plain blit.
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>

namespace veyra::rt {

class ImageList {
public:
    // Loads a PNG under a key; throws ProgramError 53 when the file is missing or unreadable.
    void addImage(const QString &key, const QString &path);
    bool contains(const QString &key) const { return m_entries.contains(key); }
    QSize imageSize(const QString &key) const;
    void clear() { m_entries.clear(); }

    // The picture at the given pixel size (smooth scaling), rescaled only when the size changes.
    const QImage &scaled(const QString &key, QSize size);
    // The pixels of that scaled picture that are not fully transparent.
    const QRegion &opaqueRegion(const QString &key, QSize size);
    // How many rescales have happened, so tests and the benchmark can tell a blit from a rescale.
    int rescaleCount() const { return m_rescales; }

private:
    struct Entry {
        QImage original;
        QImage scaled;
        QRegion opaque;
        bool opaqueValid = false;
    };
    Entry *entry(const QString &key, QSize size);

    QHash<QString, Entry> m_entries;
    int m_rescales = 0;
};

}  // namespace veyra::rt
