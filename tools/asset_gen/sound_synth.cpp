#include "sound_synth.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace veyra::assets {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

struct Partial {
    double ratio;      // to the note's fundamental
    double amplitude;  // relative
    double decay;      // seconds to fall to 1/e
};

// Adds a struck note made of exponentially decaying sine partials, starting at `start` seconds.
void strike(Samples &out, double start, double frequency, double gain,
            std::initializer_list<Partial> partials) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        double value = 0;
        for (const Partial &p : partials)
            value += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * frequency * p.ratio * t);
        out[i] += gain * value;
    }
}

// A few milliseconds of darkened noise: the contact of the click.
void tick(Samples &out, double start, double gain, double decay) {
    std::uint64_t state = 0x7c1c;
    double smoothed = 0;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double white = static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
        smoothed += 0.35 * (white - smoothed);
        const double t = static_cast<double>(i - first) / kSampleRate;
        out[i] += gain * smoothed * std::exp(-t / decay);
    }
}

// Raised-cosine ramps at both ends so that playback starts and stops without a pop.
void applyFades(Samples &samples, double fadeInSeconds, double fadeOutSeconds) {
    const auto in = static_cast<std::size_t>(fadeInSeconds * kSampleRate);
    const auto outLength = static_cast<std::size_t>(fadeOutSeconds * kSampleRate);
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < std::min(in, n); ++i)
        samples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / in);
    for (std::size_t k = 0; k < std::min(outLength, n); ++k) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * k / outLength);
        samples[n - 1 - k] *= gain;  // gain is 0 on the very last sample
    }
}

void normalise(Samples &samples, double peak) {
    double largest = 0;
    for (double v : samples) largest = std::max(largest, std::abs(v));
    if (largest > 0)
        for (double &v : samples) v *= peak / largest;
}

}  // namespace

Samples lockClick() {
    Samples out = silence(0.14);
    // The latch closes in two touches: a lower "tock" and a lighter "tick" just after.
    strike(out, 0.000, 620.0, 1.0, {{1.0, 1.0, 0.018}, {2.02, 0.30, 0.008}, {0.26, 0.45, 0.025}});
    tick(out, 0.000, 0.20, 0.003);
    strike(out, 0.048, 880.0, 0.45, {{1.0, 1.0, 0.012}, {2.4, 0.25, 0.006}});
    tick(out, 0.048, 0.10, 0.002);
    applyFades(out, 0.0015, 0.020);
    normalise(out, 0.40);
    return out;
}

Samples tingChime() {
    Samples out = silence(0.45);
    strike(out, 0.0, 1568.0, 1.0,
           {{1.0, 1.0, 0.16}, {2.0, 0.30, 0.09}, {2.76, 0.22, 0.06}, {5.40, 0.07, 0.03}});
    applyFades(out, 0.003, 0.060);
    normalise(out, 0.50);
    return out;
}

Samples tillChime() {
    Samples out = silence(0.50);
    const std::initializer_list<Partial> bell{
        {1.0, 1.0, 0.14}, {2.0, 0.25, 0.08}, {2.76, 0.15, 0.05}, {5.40, 0.05, 0.025}};
    strike(out, 0.00, 1046.5, 0.85, bell);  // C6
    strike(out, 0.13, 1568.0, 1.00, bell);  // G6, a fifth above
    applyFades(out, 0.003, 0.070);
    normalise(out, 0.50);
    return out;
}

QByteArray encodeWave(const Samples &samples) {
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray wave;
    wave.reserve(static_cast<qsizetype>(44 + dataBytes));
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wave.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wave.append(b, 2);
    };
    wave.append("RIFF", 4);
    put32(36 + dataBytes);
    wave.append("WAVE", 4);
    wave.append("fmt ", 4);
    put32(16);               // size of the format chunk
    put16(1);                // PCM
    put16(1);                // mono
    put32(kSampleRate);      // frames per second
    put32(kSampleRate * 2);  // bytes per second
    put16(2);                // bytes per frame
    put16(16);               // bits per sample
    wave.append("data", 4);
    put32(dataBytes);
    for (double v : samples) {
        const auto sample = static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        put16(static_cast<quint16>(sample));
    }
    return wave;
}

}  // namespace veyra::assets
