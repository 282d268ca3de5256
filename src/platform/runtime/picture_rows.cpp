#include "platform/runtime/picture_rows.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The AVX2 versions are built beside the baseline ones and chosen when the processor runs them. Not
// only for their width: where the upper halves of the vector registers are left marked as in use (by
// other code, or by the state a context switch restores), some processors run the baseline (SSE)
// encoding at half speed until something clears them. Measured in the running program with its X
// traffic, the same SSE2 pass took 1.5 ms encoded as SSE and 0.6 ms encoded as AVX.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VEYRA_AVX2_ROWS 1
#define VEYRA_TARGET_AVX2 __attribute__((target("avx2")))
#endif

namespace veyra::rt::rows {
namespace {

// `a` weighed 256 - `w` 256ths against `b` weighed `w`, each channel rounded: two channels at a time,
// a weighed byte fitting in the 16 bits of its lane.
quint32 mix(quint32 a, quint32 b, int w) {
    constexpr quint32 kLanes = 0x00ff00ffu;
    const auto v = static_cast<quint32>(256 - w);
    const auto u = static_cast<quint32>(w);
    const quint32 redBlue = (((a & kLanes) * v + (b & kLanes) * u + 0x00800080u) >> 8) & kLanes;
    const quint32 alphaGreen = (((a >> 8) & kLanes) * v + ((b >> 8) & kLanes) * u + 0x00800080u) & ~kLanes;
    return redBlue | alphaGreen;
}

// Output columns `from` to `to`, a pixel at a time: what is left after the last whole vector step.
void mixAcrossOneByOne(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    for (int x = from; x < to; ++x) {
        const int source = taps.from[size_t(x)];
        out[x] = mix(row[source], row[source + 1], taps.weights[size_t(x)].right());
    }
}

void mixRowsBaseline(const quint32 *a, const quint32 *b, int w, int from, int to, quint32 *out) {
    int x = from;
#if defined(__SSE2__)
    // Four pixels a step, each channel widened to 16 bits.
    const __m128i weightA = _mm_set1_epi16(static_cast<short>(256 - w));
    const __m128i weightB = _mm_set1_epi16(static_cast<short>(w));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    const auto mixed = [&](__m128i p, __m128i q) {
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(p, weightA), _mm_mullo_epi16(q, weightB));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    for (; x + 4 <= to; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + x));
        const __m128i low = mixed(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
        const __m128i high = mixed(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < to; ++x) out[x] = mix(a[x], b[x], w);
}

void mixAcrossBaseline(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    int x = from;
#if defined(__SSE2__)
    // Two output pixels a step: each tap's pair of neighbours widened to 16 bits a channel, weighed,
    // and the left halves added to the right.
    const __m128i half = _mm_set1_epi16(128);
    const __m128i zero = _mm_setzero_si128();
    const auto weighed = [&](int i) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + taps.from[size_t(i)]));
        return _mm_mullo_epi16(
            _mm_unpacklo_epi8(pair, zero),
            _mm_load_si128(reinterpret_cast<const __m128i *>(taps.weights[size_t(i)].channel)));
    };
    for (; x + 2 <= to; x += 2) {
        const __m128i first = weighed(x);
        const __m128i second = weighed(x + 1);
        const __m128i sum =
            _mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
        const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + x), _mm_packus_epi16(rounded, rounded));
    }
#endif
    mixAcrossOneByOne(row, taps, x, to, out);
}

#if defined(VEYRA_AVX2_ROWS)
VEYRA_TARGET_AVX2 __m256i mixedAvx2(__m256i p, __m256i q, __m256i weightA, __m256i weightB) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(p, weightA), _mm256_mullo_epi16(q, weightB));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

VEYRA_TARGET_AVX2 void mixRowsAvx2(const quint32 *a, const quint32 *b, int w, int from, int to,
                                   quint32 *out) {
    int x = from;
    // Eight pixels a step. The byte-to-word unpacking and the packing back both work within each
    // 128-bit half, so the pixels come out in their order.
    const __m256i weightA = _mm256_set1_epi16(static_cast<short>(256 - w));
    const __m256i weightB = _mm256_set1_epi16(static_cast<short>(w));
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= to; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + x));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + x));
        const __m256i low =
            mixedAvx2(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), weightA, weightB);
        const __m256i high =
            mixedAvx2(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), weightA, weightB);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + x), _mm256_packus_epi16(low, high));
    }
    for (; x < to; ++x) out[x] = mix(a[x], b[x], w);
}

VEYRA_TARGET_AVX2 void mixAcrossAvx2(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    int x = from;
    // Four output pixels a step. Pixels 0 and 2 share one register and 1 and 3 the other, each pair
    // of neighbours widened to 16 bits a channel in its own half; after weighing, the left
    // neighbours of all four are gathered in one register and the right ones in another, added, and
    // packed to bytes in the order 0 1 | 2 3 across the two halves.
    const __m256i half = _mm256_set1_epi16(128);
    const int *sources = taps.from.data();
    for (; x + 4 <= to; x += 4) {
        const auto pair = [&](int i) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(row + sources[i]));
        };
        const __m256i evens = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(pair(x), pair(x + 2)));
        const __m256i odds = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(pair(x + 1), pair(x + 3)));
        const auto *weights = reinterpret_cast<const __m256i *>(taps.weights[size_t(x)].channel);
        const __m256i first = _mm256_loadu_si256(weights);       // weights of 0 | 1
        const __m256i second = _mm256_loadu_si256(weights + 1);  // weights of 2 | 3
        const __m256i evensWeighed =
            _mm256_mullo_epi16(evens, _mm256_permute2x128_si256(first, second, 0x20));
        const __m256i oddsWeighed = _mm256_mullo_epi16(odds, _mm256_permute2x128_si256(first, second, 0x31));
        const __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(evensWeighed, oddsWeighed),
                                             _mm256_unpackhi_epi64(evensWeighed, oddsWeighed));
        const __m256i rounded = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(rounded, rounded), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm256_castsi256_si128(packed));
    }
    mixAcrossOneByOne(row, taps, x, to, out);
}
#endif

#if defined(VEYRA_AVX2_ROWS)
VEYRA_TARGET_AVX2 void clearUpperHalvesAvx2() {
    _mm256_zeroupper();
}

bool avx2Runs() {
    static const bool runs = __builtin_cpu_supports("avx2");
    return runs;
}
#endif

}  // namespace

Taps tapsFor(int source, int target) {
    Taps taps;
    taps.from.resize(static_cast<size_t>(target));
    taps.weights.resize(static_cast<size_t>(target));
    const double step = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double at = std::max(0.0, (i + 0.5) * step - 0.5);
        int from = static_cast<int>(at);
        int weight = static_cast<int>(std::lround((at - from) * 256));
        if (weight == 256) ++from, weight = 0;
        if (from >= source - 1) from = source - 1, weight = 0;
        taps.from[size_t(i)] = from;
        quint16 *channel = taps.weights[size_t(i)].channel;
        std::fill_n(channel, 4, static_cast<quint16>(256 - weight));
        std::fill_n(channel + 4, 4, static_cast<quint16>(weight));
    }
    return taps;
}

void beginPass() {
#if defined(VEYRA_AVX2_ROWS)
    if (avx2Runs()) clearUpperHalvesAvx2();
#endif
}

void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out) {
#if defined(VEYRA_AVX2_ROWS)
    if (avx2Runs()) return mixRowsAvx2(a, b, weight, from, to, out);
#endif
    mixRowsBaseline(a, b, weight, from, to, out);
}

void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
#if defined(VEYRA_AVX2_ROWS)
    if (avx2Runs()) return mixAcrossAvx2(row, taps, from, to, out);
#endif
    mixAcrossBaseline(row, taps, from, to, out);
}

namespace baseline {
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out) {
    mixRowsBaseline(a, b, weight, from, to, out);
}
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    mixAcrossBaseline(row, taps, from, to, out);
}
}  // namespace baseline

namespace avx2 {
#if defined(VEYRA_AVX2_ROWS)
bool available() {
    return avx2Runs();
}
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out) {
    mixRowsAvx2(a, b, weight, from, to, out);
}
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    mixAcrossAvx2(row, taps, from, to, out);
}
#else
bool available() {
    return false;
}
void mixRows(const quint32 *a, const quint32 *b, int weight, int from, int to, quint32 *out) {
    mixRowsBaseline(a, b, weight, from, to, out);
}
void mixAcross(const quint32 *row, const Taps &taps, int from, int to, quint32 *out) {
    mixAcrossBaseline(row, taps, from, to, out);
}
#endif
}  // namespace avx2

}  // namespace veyra::rt::rows
