#pragma once
// Turning the settings into the widget's look and place: screen measurements, applying every setting
// to the widget and its menu, the window level, the hiding time and placement for the orientation.

namespace veyra {

class BackgroundTimers;
class Program;

void determineScreenDimensions();
// What the settings decide beyond the widget state (which follows them by itself): the defaults of
// empty values, the taskbar button, the tooltips, the hiding time and the menu.
void adjustMainControls(Program &program);
void applyWindowLevel(Program &program);
void setHidingTime(BackgroundTimers &timers);
void placeForOrientation(Program &program);
float measuredTwipsPerPixelX();
float measuredTwipsPerPixelY();

}  // namespace veyra
