#pragma once
#include <array>
#include <cstdint>

#include "vec3.h"

namespace veyra::assets {

// Gradient noise over 3-D space, seeded so that every build draws the same planet.
class GradientNoise {
public:
    explicit GradientNoise(std::uint64_t seed);

    // Roughly in [-1, 1], smooth, zero at the integer lattice.
    double at(Vec3 p) const;
    // Sum of octaves, each at twice the frequency and `gain` times the amplitude of the one before.
    double fractal(Vec3 p, int octaves, double gain = 0.5) const;

private:
    std::array<std::uint8_t, 512> permutation_{};
};

}  // namespace veyra::assets
