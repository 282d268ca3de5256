#pragma once
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <cstdint>
#include <initializer_list>

namespace veyra::assets {

// DejaVu is what a minimal Debian with fonts-dejavu-core has; fontconfig stands in otherwise.
QFont sansFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont serifFont(int pixelSize, bool italic = false);

// Scatters small stars of varying brightness over `area`, the same ones every time for a seed,
// leaving the `clear` rectangles (where text goes) free of them.
void drawStars(QPainter &painter, const QRectF &area, int count, std::uint64_t seed,
               std::initializer_list<QRectF> clear = {});

}  // namespace veyra::assets
