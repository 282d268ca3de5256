#pragma once
// Turning the settings into the widget's look and place: screen measurements, applying every setting
// to the widget and its menu, the window level, the hiding time and placement for the orientation.

namespace veyra {

namespace platform {
struct ScreenMeasure;
}

class BackgroundTimers;
class Program;
class Settings;

// Measures the screen afresh into the run's measure: its size, which also becomes the size placed for,
// and its twips.
void determineScreenDimensions(platform::ScreenMeasure &screen);
// What the settings decide beyond the widget state (which follows them by itself): the defaults of
// empty values, the taskbar button, the tooltips, the hiding time and the menu.
void adjustMainControls(Program &program);
void applyWindowLevel(Program &program);
void setHidingTime(BackgroundTimers &timers, const Settings &settings);
void placeForOrientation(Program &program);
float measuredTwipsPerPixelX();
float measuredTwipsPerPixelY();

}  // namespace veyra
