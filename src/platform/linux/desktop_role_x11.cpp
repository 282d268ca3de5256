#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/desktop_role.h"

namespace veyra::platform {
namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

struct X11Target {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
    xcb_window_t root = XCB_WINDOW_NONE;
};

X11Target targetOf(QWidget *window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window == nullptr) return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return {};
    // The window's own handle: the widget's cached id may name a window re-created since.
    if (!window->windowHandle()) window->winId();
    const QWindow *handle = window->windowHandle();
    if (!handle) return {};
    X11Target target;
    target.connection = x11->connection();
    target.window = static_cast<xcb_window_t>(handle->winId());
    const xcb_setup_t *setup = xcb_get_setup(target.connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem > 0) target.root = screens.data->root;
    return target;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return atoms;
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}

void setAtomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                 const std::vector<xcb_atom_t> &atoms) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

Qt::WindowFlags desktopRoleFlags(const DesktopRole &role) {
    // On X11 never a tool window, and no level flags: the toolkit re-creates a window whose level flags
    // change as it shows it again, losing the states set here. The states carry the level instead.
    if (onX11()) return Qt::Window;
    // Elsewhere the toolkit's own flags are all there is.
    Qt::WindowFlags flags = role.listed ? Qt::Window : Qt::Tool;
    if (role.level == DesktopRole::Level::Bottom) flags |= Qt::WindowStaysOnBottomHint;
    if (role.level == DesktopRole::Level::Top) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void applyDesktopRole(QWidget *window, const DesktopRole &role) {
    const X11Target target = targetOf(window);
    if (!target.connection || target.window == XCB_WINDOW_NONE) return;
    xcb_connection_t *connection = target.connection;
    const xcb_atom_t wmState = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
    if (wmState == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
    const bool bottom = role.level == DesktopRole::Level::Bottom;
    const bool top = role.level == DesktopRole::Level::Top;
    // Each state and whether the role wants it.
    const std::array<std::pair<xcb_atom_t, bool>, 5> states{{
        {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), !role.listed},
        {internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"), !role.listed},
        {internAtom(connection, "_NET_WM_STATE_BELOW"), bottom},
        {internAtom(connection, "_NET_WM_STATE_ABOVE"), top},
        // A window that is shown without taking the focus is marked by some window managers (KWin) as
        // asking for attention, as if it had been kept from the focus; a widget never asks for it.
        {internAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION"), false},
    }};

    // The kind: below all windows the window is one of the desktop's. Window managers follow a change
    // of it on a shown window too. (Showing the window afresh instead would unmap and map it within
    // moments, which a window manager may take in the wrong order and leave the window unmapped.)
    const xcb_atom_t kind =
        internAtom(connection, bottom ? "_NET_WM_WINDOW_TYPE_DESKTOP" : "_NET_WM_WINDOW_TYPE_NORMAL");
    if (atomList(connection, target.window, type) != std::vector<xcb_atom_t>{kind})
        setAtomList(connection, target.window, type, {kind});

    if (window->isVisible()) {
        // A mapped window's states belong to the window manager; it is asked to change them.
        for (const auto &[state, wanted] : states) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = target.window;
            message.type = wmState;
            message.data.data32[0] = wanted ? 1 : 0;  // add : remove
            message.data.data32[1] = state;
            message.data.data32[3] = 1;  // from an ordinary application
            xcb_send_event(connection, 0, target.root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char *>(&message));
        }
    } else {
        // Before the window is mapped its states are simply written; the window manager reads them as it
        // maps the window, and the toolkit adds its own states to these.
        std::vector<xcb_atom_t> present = atomList(connection, target.window, wmState);
        for (const auto &[state, wanted] : states) {
            std::erase(present, state);
            if (wanted) present.push_back(state);
        }
        setAtomList(connection, target.window, wmState, present);
    }
    xcb_flush(connection);
}

}  // namespace veyra::platform
