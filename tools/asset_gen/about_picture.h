#pragma once
#include <QImage>

namespace veyra::assets {

// The about overlay's picture, 350 × 675. The program writes its version in black into the
// light plate kVersionPlate, so nothing else is drawn there.
QImage renderAboutPicture();

inline constexpr int kAboutWidth = 350;
inline constexpr int kAboutHeight = 675;
inline constexpr QRect kVersionPlate{196, 116, 150, 48};

}  // namespace veyra::assets
