#include <QWidget>

#include "platform/desktop_role.h"

namespace veyra::platform {

Qt::WindowFlags desktopRoleFlags(const DesktopRole &role) {
    // A tool window has no taskbar button there, and takes its clicks like any other window.
    return role.listed ? Qt::Window : Qt::Tool;
}

void applyDesktopRole(QWidget *, const DesktopRole &) {}

}  // namespace veyra::platform
