#pragma once
#include <QImage>

namespace veyra::assets {

// The one-page help, 681 × 520: how to move, resize and command the planet. The help window
// shows 681 × 514 of it, so the last rows are plain background.
QImage renderHelpPicture();

inline constexpr int kHelpWidth = 681;
inline constexpr int kHelpHeight = 520;

}  // namespace veyra::assets
