#pragma once
// The two halves of a bilinear pass over premultiplied ARGB32 rows: two source rows mixed into one,
// then that row mixed across into an output row. Each runs on the widest vector unit the processor
// has.
#include <QtGlobal>
#include <vector>

namespace veyra::rt::rows {

// Where each output pixel of a row or column takes its colour from: source pixel `from[i]` and the one
// after it, the latter weighed `weights[i].right()` 256ths. Pixel centres map onto pixel centres, as
// in Qt's smooth drawing.
struct Taps {
    struct alignas(16) Weights {
        // Each weight repeated for the four channels of its pixel, ready to multiply with.
        quint16 channel[8];
        int right() const { return channel[4]; }
    };
    std::vector<int> from;
    std::vector<Weights> weights;
};

Taps tapsFor(int source, int target);

// Called before a pass: where the processor has AVX, clears the upper halves of its vector registers,
// so that the baseline vector code of the pass (and of its caller) runs at full speed.
void beginPass();

// Columns `from` to `to` of `a` weighed 256 - `weight` 256ths against `b` weighed `weight`, into `out`,
// each channel rounded to nearest.
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out);

// Output columns `from` to `to` of `out` from `row` through `taps`. `row` holds a readable pixel after
// the last one a tap names, for that tap's neighbour.
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out);

// The two sets the functions above choose from, for tests to hold side by side.
namespace baseline {
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out);
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out);
}  // namespace baseline
namespace avx2 {
// False where the processor lacks AVX2 or the build has no such versions; the functions must not be
// called then.
bool available();
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out);
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out);
}  // namespace avx2

}  // namespace veyra::rt::rows
