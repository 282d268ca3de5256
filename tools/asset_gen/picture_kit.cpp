/*
 * Provides fixed font choices and a repeatable star field for drawn pictures. The two font helpers
 * return DejaVu fonts sized in pixels with hinting turned off. drawStars places its stars using
 * its own 64-bit linear congruential generator, so the same seed and arguments give the same sky.
 */
#include "picture_kit.h"

#include <QColor>
#include <algorithm>

namespace veyra::assets {

QFont sansFont(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is set in pixels rather than points, so text measures the same regardless of the
    // device's DPI.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont serifFont(int pixelSize, bool italic) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawStars(QPainter &painter, const QRectF &area, int count, std::uint64_t seed,
               std::initializer_list<QRectF> clear) {
    // Each call steps the generator and turns its top 53 bits into a double in [0, 1).
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
    };
    // Saving and restoring the painter gives the caller back its own pen and brush.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // All four draws happen before the clear test, so skipping a star does not shift the
        // positions of the stars after it.
        const QPointF at(area.left() + next() * area.width(), area.top() + next() * area.height());
        const double brightness = next();
        // For example, brightness 0 gives radius 0.45 px, 1 gives 1.35 px, and 0.5 gives 0.675 px.
        const double radius = 0.45 + 0.9 * brightness * brightness;
        const int warmth = static_cast<int>(next() * 40);
        if (std::any_of(clear.begin(), clear.end(), [&](const QRectF &r) { return r.contains(at); }))
            continue;
        painter.setBrush(
            QColor(235 - warmth / 2, 238, 255 - warmth, static_cast<int>(60 + 170 * brightness)));
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
}

}  // namespace veyra::assets
