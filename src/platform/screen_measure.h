#pragma once
// The screen as the program last measured it: at every start and reload, and its size again whenever
// the screen follower finds it changed. The program owns the one measure of a run and hands it to
// placement, the screen follower and the windows that place themselves on the screen.
#include <QString>

namespace veyra::platform {

struct ScreenMeasure {
    int screenWidthPx = 0;
    int screenHeightPx = 0;
    // The size the widget was last placed for, so that a new size is told from one already followed.
    int oldScreenWidthPx = 0;
    int oldScreenHeightPx = 0;
    int twipsPerPixelX = 0;
    int twipsPerPixelY = 0;
    int screenWidthTwips = 0;
    int screenHeightTwips = 0;
    // "landscape" or "portrait" once the widget has been placed for it; empty before.
    QString screenOrientation;
};

}  // namespace veyra::platform
