/*
 * Builds seeded 3-D gradient noise. The constructor shuffles 0..255 with a splitmix64-driven
 * Fisher–Yates shuffle and stores the result twice over 512 entries. at() hashes the eight corners
 * of the unit cell around a point through that table, gives each corner a gradient and blends the
 * corner values with a smooth fade. fractal() sums several at() calls at rising frequency. The
 * table is the only state and is fixed after construction, so a given seed always yields the same
 * values.
 */
#include "noise.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace veyra::assets {
namespace {

// splitmix64: a tiny generator whose output is the same on every compiler, unlike the
// standard library's distributions.
std::uint64_t nextRandom(std::uint64_t &state) {
    // Adding to the state before mixing means successive calls give different outputs, even when
    // the state starts at 0.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double fade(double t) {
    // This equals 6t^5 - 15t^4 + 10t^3: it is 0 at t=0 and 1 at t=1, with flat first and second
    // derivatives at both ends, so cells join without creases. For example, t=0.5 gives 0.125 *
    // (-6 + 10) = 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double gradient(int hash, double x, double y, double z) {
    // The low four bits choose one of 16 signed sums of two offset components. For example, h=5
    // gives u=x and v=z, and bit 0 set with bit 1 clear yields -x + z.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

GradientNoise::GradientNoise(std::uint64_t seed) {
    std::array<std::uint8_t, 256> base{};
    std::iota(base.begin(), base.end(), 0);
    for (int i = 255; i > 0; --i) {
        // j is drawn from 0..i, so each position, from the top down, swaps with one at or below
        // it.
        const auto j = static_cast<int>(nextRandom(seed) % static_cast<std::uint64_t>(i + 1));
        std::swap(base[i], base[j]);
    }
    // Doubling the table lets at() read up to P[511] (A + 1, AA + 1 and so on) without wrapping
    // its indices.
    for (int i = 0; i < 512; ++i) permutation_[i] = base[i & 255];
}

double GradientNoise::at(Vec3 p) const {
    const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    // Masking after the cast wraps negative cells into 0..255 as well, e.g. -0.3 floors to -1 and
    // becomes 255, so the pattern repeats every 256 units.
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
    const double x = p.x - fx, y = p.y - fy, z = p.z - fz;
    const double u = fade(x), v = fade(y), w = fade(z);
    const auto &P = permutation_;
    // The lookups are chained so each corner gets its own hash, e.g. corner (X, Y, Z) uses
    // P[P[P[X] + Y] + Z]; each +1 steps to a neighbouring corner.
    const int A = P[X] + Y, AA = P[A] + Z, AB = P[A + 1] + Z;
    const int B = P[X + 1] + Y, BA = P[B] + Z, BB = P[B + 1] + Z;
    auto lerp = [](double t, double a, double b) { return a + t * (b - a); };
    return lerp(
        w,
        lerp(v, lerp(u, gradient(P[AA], x, y, z), gradient(P[BA], x - 1, y, z)),
             lerp(u, gradient(P[AB], x, y - 1, z), gradient(P[BB], x - 1, y - 1, z))),
        lerp(v, lerp(u, gradient(P[AA + 1], x, y, z - 1), gradient(P[BA + 1], x - 1, y, z - 1)),
             lerp(u, gradient(P[AB + 1], x, y - 1, z - 1), gradient(P[BB + 1], x - 1, y - 1, z - 1))));
}

double GradientNoise::fractal(Vec3 p, int octaves, double gain) const {
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * at(p);
        norm += amplitude;
        amplitude *= gain;
        // The odd offset keeps the lattices of successive octaves from lining up.
        p = p * 2.03 + Vec3{17.1, 5.3, 11.7};
    }
    // Dividing by the sum of amplitudes keeps the result on the scale of a single at() call; with
    // 3 octaves and gain 0.5, norm is 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}

}  // namespace veyra::assets
