#pragma once
// The primary screen as the placement code sees it: its size in the window system's pixels and its
// logical dots per inch.
#include <optional>

namespace veyra::platform {

struct ScreenMetrics {
    int widthPx = 0;
    int heightPx = 0;
    double dpiX = 96.0;
    double dpiY = 96.0;
};

ScreenMetrics primaryScreenMetrics();
// Tests turn the screen with this; std::nullopt goes back to the real screen.
void overrideScreenMetrics(std::optional<ScreenMetrics> metrics);

}  // namespace veyra::platform
