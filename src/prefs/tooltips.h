#pragma once
// The plain hover texts of the program: the preferences window's controls and the planet widget.
#include "prefs/control_widgets.h"

namespace veyra::rt {
class WidgetBase;
}

namespace veyra {

// The hover text the planet widget carries while tooltips are on.
inline constexpr char kWidgetHoverText[] = "Use CTRL+mouse scrollwheel up/down to resize.";

// Applies the tooltip settings to the widget: its hover text while enableTooltips is "1", none
// otherwise, and the preferences font for the tooltips the widget runtime draws.
void applyWidgetTooltips(rt::WidgetBase &planet);

// Gives every control whose row has a plain tooltip that text while enableTooltips is "1", and clears
// them all otherwise.
void setPrefsTooltips(const prefs::ControlWidgets &controls);

}  // namespace veyra
