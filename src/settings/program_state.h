#pragma once
// The screen as last measured, read by placement, the screen follower and the windows that place
// themselves on it. The settings file's place is the settings' own, the hiding time the timers', the
// keys held the planet window's.
#include <QString>

namespace veyra {

struct ProgramState {
    int screenWidthPx = 0;
    int screenHeightPx = 0;
    int oldScreenWidthPx = 0;
    int oldScreenHeightPx = 0;
    int twipsPerPixelX = 0;
    int twipsPerPixelY = 0;
    int screenWidthTwips = 0;
    int screenHeightTwips = 0;
    QString screenOrientation;
};

// The one instance, reset at every start and reload.
ProgramState &programState();

}  // namespace veyra
