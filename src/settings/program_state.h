#pragma once
// Process-wide state shared by the parts of the program (besides the settings variables).
#include <QString>

namespace veyra {

struct ProgramState {
    // Settings file location.
    QString appSubFolder;
    QString settingsSection;
    QString settingsDir;
    QString settingsFile;
    QString unhideValue;  // survives a reload on purpose

    // Screen measurements.
    int screenWidthPx = 0;
    int screenHeightPx = 0;
    int oldScreenWidthPx = 0;
    int oldScreenHeightPx = 0;
    int twipsPerPixelX = 0;
    int twipsPerPixelY = 0;
    int screenWidthTwips = 0;
    int screenHeightTwips = 0;
    QString screenOrientation;

    // Hiding.
    int hidingMinutes = 0;
    int revealTicks = 0;

    // Keys on the widget.
    bool shiftPressed = false;
    bool ctrlPressed = false;

    // Preferences theme.
    bool themeDark = false;
    bool themeClassic = false;
};

// The one instance, reset at every start and reload.
ProgramState &programState();

}  // namespace veyra
