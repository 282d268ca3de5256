#pragma once
// The desktop's colours as the program asks for them: system colours as 0x00BBGGRR values from the
// application palette, and whether the desktop draws with a styled look rather than the classic one.
#include <QColor>

namespace veyra::platform {

int windowsColour(const QColor &colour);
QColor colourFromWindows(int value);

int buttonFaceColour();  // the button colour
int highlightColour();   // the selection colour
int buttonTextColour();  // the text colour on buttons

// True unless the classic "windows" style draws the program.
bool visualStylesActive();

}  // namespace veyra::platform
