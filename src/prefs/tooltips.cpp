#include "prefs/tooltips.h"

namespace veyra {

// The widget carries no hover text until the preferences window and its tooltips exist.
void applyWidgetTooltips() {}

}  // namespace veyra
