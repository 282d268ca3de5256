#pragma once
// Turning the settings into the widget's look and place: screen measurements, applying every setting
// to the widget and its menu, the window level, the hiding time and placement for the orientation.

namespace veyra {

void determineScreenDimensions();
void adjustMainControls();
void applyWindowLevel();
void setHidingTime();
void placeForOrientation();
float measuredTwipsPerPixelX();
float measuredTwipsPerPixelY();

}  // namespace veyra
