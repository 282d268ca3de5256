#pragma once
#include <QString>

namespace veyra::platform {

// The user's roaming application-data folder, without a trailing separator: $XDG_CONFIG_HOME (or
// ~/.config) on Linux, roaming AppData on Windows. Empty when the system cannot tell.
QString roamingAppDataFolder();

}  // namespace veyra::platform
