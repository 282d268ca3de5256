#include "platform/runtime/picture_scale.h"

#include <QList>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/runtime/band_helper.h"
#include "platform/runtime/picture_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veyra::rt {
namespace {

// Rows in a band of the bilinear pass: a few dozen bands for the helper thread and this one to share,
// each large enough that taking it costs nothing beside drawing it.
constexpr int kBandRows = 32;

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
    // Rounds each lane's sum to nearest on the shift, a sum halfway between two levels up on one pixel
    // and down on the next: rounding every such sum up would brighten the picture a little at each
    // halving, and a small copy goes through several.
    const quint32 halves[2] = {shift == 2 ? 0x00020002u : 0x00010001u, shift == 2 ? 0x00010001u : 0u};
    for (int y = 0; y < out.height(); ++y) {
        const auto *upper = reinterpret_cast<const quint32 *>(picture.constScanLine(yStep * y));
        const auto *lower = reinterpret_cast<const quint32 *>(picture.constScanLine(yStep * y + yStep - 1));
        auto *row = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int left = xStep * x;
            const int right = left + xStep - 1;
            const quint32 half = halves[(x + y) & 1];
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

// One rectangle per run of pixels that are not fully transparent, in row `y` between `from` and `to`.
void appendRuns(const quint32 *row, int y, int from, int to, QList<QRect> &runs) {
    for (int x = nextRunEdge(row, from, to, true); x < to; x = nextRunEdge(row, x, to, true)) {
        const int start = x;
        x = nextRunEdge(row, x, to, false);
        runs.append(QRect(start, y, x - start, 1));
    }
}

QRegion regionOf(const QList<QRect> &runs) {
    QRegion region;
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

// Just past the last pixel before `end` whose alpha is not zero, or `from` when there is none.
int paintedEnd(const quint32 *row, int from, int end) {
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; end - 4 >= from; end -= 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + end - 4));
        const int transparent =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), zero)));
        if (transparent != 0xf)
            return end - 4 + 32 - __builtin_clz(static_cast<unsigned>(~transparent & 0xf));
    }
#endif
    while (end > from && (row[end - 1] >> 24) == 0) --end;
    return end;
}

// The columns of a row from its first pixel that is not fully transparent to just past its last.
std::pair<int, int> paintedSpan(const quint32 *row, int width) {
    const int first = nextRunEdge(row, 0, width, true);
    return {first, paintedEnd(row, first, width)};
}

// Each row's painted span. The wheel rescales the same picture notch after notch: the spans of the
// last picture are kept.
const std::vector<std::pair<int, int>> &paintedSpans(const QImage &picture) {
    thread_local qint64 key = 0;
    thread_local std::vector<std::pair<int, int>> spans;
    if (key != picture.cacheKey() || spans.size() != static_cast<size_t>(picture.height())) {
        spans.resize(static_cast<size_t>(picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            spans[static_cast<size_t>(y)] =
                paintedSpan(reinterpret_cast<const quint32 *>(picture.constScanLine(y)), picture.width());
        key = picture.cacheKey();
    }
    return spans;
}

// One bilinear pass, row by row: two source rows mixed into one, then that row mixed across. Only the
// columns between a row's first and last painted pixel are worked on: the planet is a disc, and its
// picture's corners are transparent. Each row is scanned for its runs while it is still in the cache.
// The rows go in bands to this thread and the band helper's.
QImage bilinear(const QImage &picture, QSize size, QList<QRect> *runs) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    const int sourceWidth = picture.width();
    rows::beginPass();
    const rows::Taps across = rows::tapsFor(sourceWidth, size.width());
    const rows::Taps down = rows::tapsFor(picture.height(), size.height());
    const std::vector<std::pair<int, int>> &spans = paintedSpans(picture);
    // One mixed row for each worker, with a pixel to spare on each side, kept transparent, for the
    // taps at the edges of a span.
    std::vector<quint32> mixedRows[2];
    for (std::vector<quint32> &mixedRow : mixedRows) mixedRow.assign(static_cast<size_t>(sourceWidth) + 2, 0);
    const auto firstTapFrom = [&](int column) {
        return static_cast<int>(std::lower_bound(across.from.begin(), across.from.end(), column) -
                                across.from.begin());
    };
    uchar *const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    const auto scaleRow = [&](int y, quint32 *mixed, QList<QRect> *rowRuns) {
        auto *row = reinterpret_cast<quint32 *>(bits + stride * y);
        const int upperRow = down.from[static_cast<size_t>(y)];
        const int weight = down.weights[static_cast<size_t>(y)].right();
        const auto *upper = reinterpret_cast<const quint32 *>(picture.constScanLine(upperRow));
        std::pair<int, int> span = spans[static_cast<size_t>(upperRow)];
        if (weight > 0) {
            const std::pair<int, int> lower = spans[static_cast<size_t>(upperRow) + 1];
            if (span.first >= span.second)
                span = lower;
            else if (lower.first < lower.second)
                span = {qMin(span.first, lower.first), qMax(span.second, lower.second)};
        }
        const int from = span.first;
        const int to = span.second;
        if (from >= to) {
            std::memset(row, 0, static_cast<size_t>(size.width()) * sizeof(quint32));
            return;
        }
        if (weight > 0) {
            const auto *lower = reinterpret_cast<const quint32 *>(picture.constScanLine(upperRow + 1));
            rows::mixRows(upper, lower, weight, from, to, mixed);
        } else {
            std::memcpy(mixed + from, upper + from, static_cast<size_t>(to - from) * sizeof(quint32));
        }
        mixed[from - 1] = 0;
        mixed[to] = 0;
        // The output columns whose taps reach into the span.
        const int outFrom = firstTapFrom(from - 1);
        const int outTo = firstTapFrom(to);
        std::memset(row, 0, static_cast<size_t>(outFrom) * sizeof(quint32));
        rows::mixAcross(mixed, across, outFrom, outTo, row);
        std::memset(row + outTo, 0, static_cast<size_t>(size.width() - outTo) * sizeof(quint32));
        if (rowRuns) appendRuns(row, y, outFrom, outTo, *rowRuns);
    };
    const int bands = (size.height() + kBandRows - 1) / kBandRows;
    std::vector<QList<QRect>> bandRuns(runs ? static_cast<size_t>(bands) : 0);
    const auto scaleBand = [&](int band, int worker) {
        // The helper's vector unit starts as it likes too.
        if (worker != 0) rows::beginPass();
        quint32 *mixed = mixedRows[worker].data() + 1;
        QList<QRect> *bandRunList = runs ? &bandRuns[static_cast<size_t>(band)] : nullptr;
        const int last = qMin(size.height(), (band + 1) * kBandRows);
        for (int y = band * kBandRows; y < last; ++y) scaleRow(y, mixed, bandRunList);
    };
    if (bands > 1)
        BandHelper::shared().run(bands, scaleBand);
    else
        scaleBand(0, 0);
    if (runs)
        for (const QList<QRect> &bandRunList : bandRuns) runs->append(bandRunList);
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
    for (int y = 0; y < argb.height(); ++y)
        appendRuns(reinterpret_cast<const quint32 *>(argb.constScanLine(y)), y, 0, argb.width(), runs);
    return regionOf(runs);
}

}  // namespace veyra::rt
