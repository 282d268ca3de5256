/*
 * Supplies component-wise arithmetic on a plain three-double struct, plus scalar helpers for
 * clamping, blending and smooth ramps. Everything is a free inline function with no shared state.
 * Palette colours enter through linearFromHex, then are blended with mix and combined with dot and
 * the products in linear light.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace veyra::assets {

// Just enough vector arithmetic for shading a sphere per pixel.
struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
// Component-wise product, distinct from dot, which sums these products into one number.
inline Vec3 operator*(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 normalized(Vec3 a) {
    const double length = std::sqrt(dot(a, a));
    // A zero vector comes back unchanged instead of being divided by zero.
    return length > 0 ? a * (1.0 / length) : a;
}
inline Vec3 mix(Vec3 a, Vec3 b, double t) {
    return a + (b - a) * t;
}

inline double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
inline double mixd(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double smoothstep(double edge0, double edge1, double v) {
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    // Hermite ramp; with edges 0 and 10, v = 5 gives t = 0.5 and 0.25 * 2 = 0.5, and v = 2.5 gives
    // 0.0625 * 2.5 ≈ 0.156.
    return t * t * (3.0 - 2.0 * t);
}

// Palette entries are written as sRGB hex for readability; shading happens in linear light.
inline Vec3 linearFromHex(unsigned rgb) {
    // A plain 2.2 power approximates the sRGB curve; 0x80 gives 128 / 255 ≈ 0.502, which becomes
    // about 0.22.
    auto channel = [](unsigned value) { return std::pow(value / 255.0, 2.2); };
    return {channel((rgb >> 16) & 0xff), channel((rgb >> 8) & 0xff), channel(rgb & 0xff)};
}

}  // namespace veyra::assets
