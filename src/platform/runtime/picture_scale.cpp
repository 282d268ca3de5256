#include "platform/runtime/picture_scale.h"

#include <QList>
#include <QPainter>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veyra::rt {
namespace {

// Rows drawn at a time by the bilinear pass; Qt's raster engine splits a fill across its threads from
// 96 rows on.
constexpr int kBandRows = 60;

// Each output pixel the rounded average of the two or four source pixels it covers (halved across,
// down, or both), two channels at a time: a channel sum of four bytes fits in the bits between the lanes.
QImage halved(const QImage &picture, bool across, bool down) {
    const int xStep = across ? 2 : 1;
    const int yStep = down ? 2 : 1;
    QImage out(picture.width() / xStep, picture.height() / yStep, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    const int width = out.width();
    const int shift = (across ? 1 : 0) + (down ? 1 : 0);
    constexpr quint32 kLanes = 0x00ff00ffu;
    // Rounds each lane's sum to nearest on the shift.
    const quint32 half = shift == 2 ? 0x00020002u : 0x00010001u;
    for (int y = 0; y < out.height(); ++y) {
        const auto *upper = reinterpret_cast<const quint32 *>(picture.constScanLine(yStep * y));
        const auto *lower = reinterpret_cast<const quint32 *>(picture.constScanLine(yStep * y + yStep - 1));
        auto *row = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int left = xStep * x;
            const int right = left + xStep - 1;
            quint32 redBlue = half;
            quint32 alphaGreen = half;
            const auto add = [&](quint32 p) {
                redBlue += p & kLanes;
                alphaGreen += (p >> 8) & kLanes;
            };
            add(upper[left]);
            if (across) add(upper[right]);
            if (down) add(lower[left]);
            if (across && down) add(lower[right]);
            row[x] = ((redBlue >> shift) & kLanes) | (((alphaGreen >> shift) & kLanes) << 8);
        }
    }
    return out;
}

// The first x from `x` on whose alpha is zero (when `opaque` is false) or not zero (when it is true).
int nextRunEdge(const quint32 *row, int x, int width, bool opaque) {
#if defined(__SSE2__)
    // Four pixels a step: a row of the planet is mostly long runs of one or the other.
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x));
        const int transparent =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), zero)));
        const int hits = opaque ? ~transparent & 0xf : transparent;
        if (hits) return x + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    while (x < width && ((row[x] >> 24) != 0) != opaque) ++x;
    return x;
}

// One rectangle per run of pixels that are not fully transparent, in the given rows.
void appendRuns(const QImage &picture, int fromRow, int toRow, QList<QRect> &runs) {
    const int width = picture.width();
    for (int y = fromRow; y < toRow; ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = nextRunEdge(row, 0, width, true); x < width; x = nextRunEdge(row, x, width, true)) {
            const int start = x;
            x = nextRunEdge(row, x, width, false);
            runs.append(QRect(start, y, x - start, 1));
        }
    }
}

QRegion regionOf(const QList<QRect> &runs) {
    QRegion region;
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

QImage bilinear(const QImage &picture, QSize size, QList<QRect> *runs) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    QPainter painter(&out);
    // Every pixel is written: nothing to clear or blend with.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // In bands of rows, each scanned for its runs right after it is drawn: a band is still in this
    // core's cache then, where a second pass over the whole picture would fetch it from memory again.
    // A band is also too few rows for Qt to hand to its thread pool, which on a busy desktop costs more
    // in waking threads and moving the rows between cores than it saves.
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    for (int top = 0; top < size.height(); top += kBandRows) {
        const int bottom = qMin(top + kBandRows, size.height());
        painter.setClipRect(QRect(0, top, size.width(), bottom - top));
        painter.drawImage(whole, picture);
        if (runs) appendRuns(out, top, bottom, *runs);
    }
    painter.end();
    return out;
}

}  // namespace

QImage smoothScaled(const QImage &picture, QSize size, QRegion *opaque) {
    if (size == picture.size()) {
        if (opaque) *opaque = opaquePixels(picture);
        return picture;
    }
    const bool shrinking = size.width() <= picture.width() && size.height() <= picture.height();
    if (!shrinking || size.isEmpty() || picture.format() != QImage::Format_ARGB32_Premultiplied) {
        QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (opaque) *opaque = opaquePixels(scaled);
        return scaled;
    }
    // Bilinear filtering averages well only down to half the size; below that it would skip pixels.
    // So on each side the bilinear pass stops at the target times the largest power of two that still
    // fits, and exact halvings, which average every pixel, take it the rest of the way.
    const auto halvingsFor = [](int target, int source) {
        int halvings = 0;
        while ((target << (halvings + 1)) <= source) ++halvings;
        return halvings;
    };
    int across = halvingsFor(size.width(), picture.width());
    int down = halvingsFor(size.height(), picture.height());
    QList<QRect> runs;
    const bool bilinearOnly = across == 0 && down == 0;
    QImage scaled = bilinear(picture, QSize(size.width() << across, size.height() << down),
                             opaque && bilinearOnly ? &runs : nullptr);
    while ((across > 0 || down > 0) && !scaled.isNull()) {
        scaled = halved(scaled, across > 0, down > 0);
        across = qMax(0, across - 1);
        down = qMax(0, down - 1);
    }
    scaled.setDevicePixelRatio(picture.devicePixelRatio());
    if (opaque) *opaque = bilinearOnly ? regionOf(runs) : opaquePixels(scaled);
    return scaled;
}

QRegion opaquePixels(const QImage &picture) {
    QImage argb = picture;
    if (argb.format() != QImage::Format_ARGB32_Premultiplied && argb.format() != QImage::Format_ARGB32)
        argb.convertTo(QImage::Format_ARGB32_Premultiplied);
    QList<QRect> runs;
    appendRuns(argb, 0, argb.height(), runs);
    return regionOf(runs);
}

}  // namespace veyra::rt
