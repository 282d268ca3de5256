#include "planet_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "noise.h"
#include "vec3.h"

namespace veyra::assets {
namespace {

// The disc takes this share of the half-size; the glow of the atmosphere fills the rest.
constexpr double kDiscShare = 0.92;
constexpr double kRimWidth = 0.075;  // in planet radii
constexpr double kSeaLevel = 0.03;
constexpr double kAxialTilt = 0.40;  // radians
constexpr double kSpin = 3.2;        // radians; turns a pleasant side of the continents to the viewer

struct Palette {
    Vec3 deepOcean = linearFromHex(0x06194a);
    Vec3 shallowOcean = linearFromHex(0x1d6f96);
    Vec3 beach = linearFromHex(0xc9b98a);
    Vec3 forest = linearFromHex(0x2c5a26);
    Vec3 grassland = linearFromHex(0x5d8a3a);
    Vec3 desert = linearFromHex(0xbf9f6c);
    Vec3 highland = linearFromHex(0x6e5a43);
    Vec3 rock = linearFromHex(0x8a8580);
    Vec3 snow = linearFromHex(0xf4f7fb);
    Vec3 cloud = linearFromHex(0xffffff);
    Vec3 haze = linearFromHex(0x6fa8ff);
    Vec3 glow = linearFromHex(0x7ab8ff);
    Vec3 dusk = linearFromHex(0xff9a5a);
    Vec3 nightAmbient = linearFromHex(0x03060e);
    Vec3 sunlight = linearFromHex(0xfff6e8);
};

struct Sampler {
    GradientNoise terrain{0x5eed0001};
    GradientNoise moisture{0x5eed0002};
    GradientNoise clouds{0x5eed0003};
    GradientNoise warp{0x5eed0004};
    Palette colours;
    // From the upper left and in front, as a desk lamp would light it.
    Vec3 light = normalized({-0.60, -0.50, 0.70});
    Vec3 halfway = normalized(light + Vec3{0, 0, 1});
};

double gaussian(double x) {
    return std::exp(-x * x);
}

// Screen normal (x right, y down, z to the viewer) into the planet's own frame (y = north).
Vec3 toPlanetFrame(Vec3 n) {
    Vec3 p{n.x, -n.y, n.z};
    const double ct = std::cos(kAxialTilt), st = std::sin(kAxialTilt);
    p = {p.x * ct - p.y * st, p.x * st + p.y * ct, p.z};
    const double cs = std::cos(kSpin), ss = std::sin(kSpin);
    return {p.x * cs + p.z * ss, p.y, -p.x * ss + p.z * cs};
}

Vec3 landColour(const Sampler &s, Vec3 q, double elevation, double latitude) {
    const Palette &c = s.colours;
    const double wet = s.moisture.fractal(q * 2.4 + Vec3{3.1, 7.7, 1.9}, 3) * 1.6;
    // Deserts gather in the dry belts around thirty degrees, forests near the equator and further out.
    const double dryBelt = gaussian((std::abs(latitude) - 0.45) / 0.22);
    const double dryness = clamp01(0.42 - wet + 0.45 * dryBelt);
    Vec3 lowland = mix(c.forest, c.grassland, smoothstep(0.25, 0.55, dryness));
    lowland = mix(lowland, c.desert, smoothstep(0.62, 0.85, dryness));
    Vec3 colour = mix(c.beach, lowland, smoothstep(0.0, 0.008, elevation));
    colour = mix(colour, c.highland, smoothstep(0.14, 0.26, elevation));
    colour = mix(colour, c.rock, smoothstep(0.26, 0.38, elevation));
    colour = mix(colour, c.snow, smoothstep(0.44, 0.52, elevation));
    return colour;
}

struct SurfaceSample {
    Vec3 colour;
    double wetness = 0;  // 1 over open water, where the sun is mirrored
};

SurfaceSample surface(const Sampler &s, Vec3 q) {
    const Palette &c = s.colours;
    const Vec3 warped =
        q * 1.6 + Vec3{s.warp.fractal(q * 1.2, 2), s.warp.fractal(q * 1.2 + Vec3{5.2, 1.3, 2.8}, 2),
                       s.warp.fractal(q * 1.2 + Vec3{9.4, 4.6, 7.1}, 2)} *
                      0.55;
    const double height = s.terrain.fractal(warped, 7) * 1.5;
    const double latitude = std::asin(std::clamp(q.y, -1.0, 1.0));

    // The coast is blended over a narrow height range, which antialiases the shorelines.
    const double land = smoothstep(kSeaLevel - 0.004, kSeaLevel + 0.004, height);
    const Vec3 sea = mix(c.shallowOcean, c.deepOcean, smoothstep(0.0, 0.18, kSeaLevel - height));
    SurfaceSample out;
    out.colour =
        land > 0 ? mix(sea, landColour(s, q, std::max(height - kSeaLevel, 0.0), latitude), land) : sea;
    out.wetness = 1.0 - land;
    // Polar caps with a ragged edge.
    const double capEdge = 1.10 + 0.10 * s.moisture.at(q * 6.0);
    const double ice = smoothstep(capEdge, capEdge + 0.05, std::abs(latitude));
    out.colour = mix(out.colour, c.snow, ice);
    out.wetness *= 1.0 - ice;
    return out;
}

double cloudCover(const Sampler &s, Vec3 q) {
    const double latitude = std::asin(std::clamp(q.y, -1.0, 1.0));
    // Stretched along the latitude lines, then stirred, so the clouds lie in bands and swirls.
    const Vec3 banded{q.x * 1.2, q.y * 2.4, q.z * 1.2};
    const Vec3 stir{s.warp.fractal(q * 2.0 + Vec3{1.7, 9.2, 3.3}, 2),
                    s.warp.fractal(q * 2.0 + Vec3{4.4, 0.6, 8.8}, 2),
                    s.warp.fractal(q * 2.0 + Vec3{8.3, 2.8, 6.1}, 2)};
    const double field = s.clouds.fractal(banded * 2.2 + stir * 0.9, 5, 0.6);
    const double bands =
        0.55 * gaussian(latitude / 0.14) + 0.65 * gaussian((std::abs(latitude) - 0.85) / 0.16);
    return smoothstep(0.08, 0.38, field * 1.4 + bands * 0.35 - 0.05) * 0.95;
}

// Premultiplied linear colour and alpha of one pixel.
struct Pixel {
    Vec3 colour;
    double alpha = 0;
};

Pixel shadeDisc(const Sampler &s, double x, double y) {
    const Palette &c = s.colours;
    const double r2 = std::min(x * x + y * y, 1.0);
    const Vec3 normal{x, y, std::sqrt(1.0 - r2)};
    const Vec3 q = toPlanetFrame(normal);

    const double nDotL = dot(normal, s.light);
    const double daylight = smoothstep(-0.10, 0.55, nDotL) * clamp01(nDotL * 0.6 + 0.55);
    // Sunlight crossing more air near the terminator turns warm.
    const Vec3 sun = mix(c.dusk, c.sunlight, smoothstep(0.0, 0.30, nDotL));
    const double limb = 0.62 + 0.38 * std::sqrt(normal.z);

    // The night side shows no detail, so its noise is not worth computing.
    const bool inDaylight = daylight > 0;
    const SurfaceSample ground = inDaylight ? surface(s, q) : SurfaceSample{};
    const double cover = inDaylight ? cloudCover(s, q) : 0.0;
    const Vec3 colour = mix(ground.colour, c.cloud, cover);
    Vec3 lit = colour * sun * (daylight * limb) + c.nightAmbient;

    // Powers by squaring: a sharp glint (h^256) on a broad sheen (h^32).
    const double h = std::max(dot(normal, s.halfway), 0.0);
    const double h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8, h32 = h16 * h16;
    const double h256 = h32 * h32 * h32 * h32 * h32 * h32 * h32 * h32;
    const double highlight = h256 * 0.55 + h32 * 0.10;
    lit = lit + c.sunlight * (highlight * ground.wetness * (1.0 - cover) * smoothstep(0.0, 0.2, nDotL));

    const double fresnel = (1.0 - normal.z) * (1.0 - normal.z);
    const double airLight = smoothstep(-0.35, 0.5, nDotL);
    lit = mix(lit, c.haze * airLight, fresnel * 0.75);
    return {lit, 1.0};
}

Pixel shadeGlow(const Sampler &s, double x, double y, double distance) {
    const double t = clamp01((distance - 1.0) / kRimWidth);
    const Vec3 direction{x / std::max(distance, 1e-9), y / std::max(distance, 1e-9), 0.0};
    const double facing = smoothstep(-0.75, 0.75, dot(direction, s.light));
    const double alpha = (1.0 - t) * (1.0 - t) * std::sqrt(1.0 - t) * (0.25 + 0.60 * facing);
    return {s.colours.glow * (alpha * (0.35 + 0.65 * facing)), alpha};
}

// Encoding to sRGB through a table: a power function per channel and pixel would cost more
// than all the shading.
class SrgbEncoder {
public:
    SrgbEncoder() {
        for (int i = 0; i < kSteps; ++i)
            table_[i] =
                static_cast<std::uint8_t>(std::lround(std::pow(i / double(kSteps - 1), 1.0 / 2.2) * 255.0));
    }
    std::uint8_t operator()(double linear) const {
        return table_[static_cast<int>(std::lround(clamp01(linear) * (kSteps - 1)))];
    }

private:
    static constexpr int kSteps = 1 << 14;
    std::array<std::uint8_t, kSteps> table_{};
};

const SrgbEncoder toSrgb8;

void renderRows(const Sampler &s, uchar *bits, qsizetype bytesPerLine, int size, int firstRow, int lastRow) {
    const double centre = size / 2.0;
    const double radius = centre * kDiscShare;
    const double outer = 1.0 + kRimWidth;
    for (int row = firstRow; row < lastRow; ++row) {
        auto *line = reinterpret_cast<QRgb *>(bits + row * bytesPerLine);
        for (int column = 0; column < size; ++column) {
            const double x = (column + 0.5 - centre) / radius;
            const double y = (row + 0.5 - centre) / radius;
            const double distance = std::sqrt(x * x + y * y);
            if (distance >= outer) {
                line[column] = 0;
                continue;
            }
            // One pixel wide antialiased edge of the disc, the glow showing through.
            const double coverage = clamp01((1.0 - distance) * radius + 0.5);
            const Pixel glow = shadeGlow(s, x, y, distance);
            Pixel out = glow;
            if (coverage > 0) {
                const Pixel disc = shadeDisc(s, x, y);
                out.colour = disc.colour * coverage + glow.colour * (1.0 - coverage);
                out.alpha = coverage + glow.alpha * (1.0 - coverage);
            }
            if (out.alpha <= 0) {
                line[column] = 0;
                continue;
            }
            // Straight (not premultiplied) sRGB for the PNG.
            const Vec3 straight = out.colour * (1.0 / out.alpha);
            const auto alpha8 = static_cast<int>(std::lround(clamp01(out.alpha) * 255.0));
            line[column] = alpha8 == 0
                               ? 0
                               : qRgba(toSrgb8(straight.x), toSrgb8(straight.y), toSrgb8(straight.z), alpha8);
        }
    }
}

}  // namespace

QImage renderPlanet(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const Sampler sampler;
    // Taken once, before the workers start: scanLine() may detach and is not for concurrent use.
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) {
        // Interleaved bands of rows keep the workers evenly loaded over the round disc.
        threads.emplace_back([&, i] {
            constexpr int band = 8;
            for (int start = i * band; start < size; start += workers * band)
                renderRows(sampler, bits, bytesPerLine, size, start, std::min(start + band, size));
        });
    }
    for (auto &thread : threads) thread.join();
    return image;
}

}  // namespace veyra::assets
