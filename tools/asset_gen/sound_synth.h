#pragma once
#include <QByteArray>
#include <vector>

namespace veyra::assets {

constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1] at kSampleRate.
using Samples = std::vector<double>;

Samples lockClick();  // a soft two-part latch click
Samples tingChime();  // one bright bell strike
Samples tillChime();  // two bell notes, rising

// A 16-bit PCM mono WAVE file of the samples.
QByteArray encodeWave(const Samples &samples);

}  // namespace veyra::assets
