#pragma once
// Turning the settings into the widget's look and place: screen measurements, applying every setting
// to the widget and its menu, the window level, the hiding time and placement for the orientation.

namespace veyra {

void determineScreenDimensions();
void adjustMainControls();
void setWindowZordering();
void setHidingTime();
void mainScreen();
float fTwipsPerPixelX();
float fTwipsPerPixelY();

}  // namespace veyra
