#pragma once
// How a widget window presents itself to the desktop's window manager: an ordinary window that is left
// out of the taskbar and the pager by its own window states (a tool window is treated as a helper of
// some other window by several window managers, which then drop its first clicks), and, on the level
// below all windows, a window of the desktop itself, which "Show Desktop" leaves in place.
#include <Qt>

class QWidget;

namespace veyra::platform {

struct DesktopRole {
    enum class Level { Bottom, Normal, Top };
    // Has a taskbar button (and a place in the pager and the window switcher).
    bool listed = false;
    Level level = Level::Normal;
};

// The window flags that give a frameless widget window its kind and level on this system.
Qt::WindowFlags desktopRoleFlags(const DesktopRole &role);
// Gives the window its role. On a window not shown yet the role goes with it to the window manager as
// it is shown; on a shown window the window manager is asked to change it.
void applyDesktopRole(QWidget *window, const DesktopRole &role);

}  // namespace veyra::platform
