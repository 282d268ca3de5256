#pragma once
#include <QImage>

namespace veyra::assets {

// A lit planet with continents, oceans, clouds and a thin atmosphere, centred in a square
// transparent picture of `size` pixels. Everything outside the disc and its rim is alpha 0.
QImage renderPlanet(int size);

}  // namespace veyra::assets
