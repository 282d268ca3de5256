#include <QWidget>

#include "platform/desktop_role.h"

namespace veyra::platform {

Qt::WindowFlags desktopRoleFlags(const DesktopRole &role) {
    // A tool window has no taskbar button there, and takes its clicks like any other window.
    Qt::WindowFlags flags = role.listed ? Qt::Window : Qt::Tool;
    if (role.level == DesktopRole::Level::Bottom) flags |= Qt::WindowStaysOnBottomHint;
    if (role.level == DesktopRole::Level::Top) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void applyDesktopRole(QWidget *, const DesktopRole &) {}

// The flags carry the whole role there, and a change of them shows the window afresh by itself.
bool roleChangeNeedsRemap(const DesktopRole &, const DesktopRole &) {
    return false;
}

bool releasedByWindowManager(QWidget *) {
    return true;
}

void keepAboveOtherDesktopWindows(QWidget *, bool) {}

void takeKeyboardForClick(QWidget *window, unsigned long) {
    if (window) window->activateWindow();
}

}  // namespace veyra::platform
