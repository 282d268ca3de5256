#pragma once
#include <QImage>
#include <QList>

namespace veyra::assets {

// The launcher and menu icon is the planet itself, in the square sizes icon themes look for first.
QList<int> appIconSizes();

// The icon of `size` pixels, scaled down from a large planet picture (renderPlanet) so that the
// small sizes are averaged from real detail rather than drawn with too few samples.
QImage renderAppIcon(const QImage &planet, int size);

}  // namespace veyra::assets
