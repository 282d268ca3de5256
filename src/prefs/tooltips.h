#pragma once

namespace veyra {

// Applies the tooltip settings to the widget (the preferences window's tooltips come with it).
void applyWidgetTooltips();

}  // namespace veyra
