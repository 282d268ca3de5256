#pragma once
// How a widget window presents itself to the desktop's window manager: an ordinary window that is left
// out of the taskbar and the pager by its own window states (a tool window is treated as a helper of
// some other window by several window managers, which then drop its first clicks), and, on the level
// below all windows, a window of the desktop itself, which "Show Desktop" leaves in place. At every
// level it is on every workspace, as a thing of the desktop is.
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
// Whether a shown window going from one role to the other has to be hidden and shown again: some
// window managers (openbox) read a window's kind only as they map it.
bool roleChangeNeedsRemap(const DesktopRole &before, const DesktopRole &after);
// Whether the window manager has let go of a window that was hidden, so that it may be shown again as
// a new window (one shown before that may be taken for the old one and left hidden).
bool releasedByWindowManager(QWidget *window);
// Gives the window the keyboard for a click the user made on it (time: the click's, from the window
// system). The window manager itself never hands a widget window the keyboard: not as it maps the window,
// nor when the user comes back to a workspace, where it would take the keyboard from the window the
// user was typing in.
void takeKeyboardForClick(QWidget *window, unsigned long time);
// While on, a window of the desktop's own kind is kept above the desktop's other windows (a file
// manager's icons cover the whole screen and are raised over their own kind by a click).
void keepAboveOtherDesktopWindows(QWidget *window, bool on);

}  // namespace veyra::platform
