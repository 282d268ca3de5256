#pragma once
// Smooth downscaling of a premultiplied picture, fast enough to run on every notch of a wheel.
#include <QImage>
#include <QRegion>

namespace veyra::rt {

// The picture at the given size, looking as QImage's smooth scaling does (no channel more than a few
// levels apart from it). Shrinking takes one bilinear pass to the target size times a power of two,
// then exact 2 x 2 box halvings: each output pixel is then the average of the source pixels it covers,
// at a fraction of the cost of an area-averaging resampler. Enlarging, and any other format than
// premultiplied ARGB32, goes to QImage's smooth scaling.
QImage smoothScaled(const QImage &picture, QSize size, QRegion *opaque = nullptr);

// The pixels of the picture that are not fully transparent, one rectangle per run in each row.
QRegion opaquePixels(const QImage &picture);

}  // namespace veyra::rt
