#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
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

// A list of atoms, or of windows with the type XCB_ATOM_WINDOW.
std::vector<uint32_t> atomList(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t listType = XCB_ATOM_ATOM) {
    std::vector<uint32_t> atoms;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, listType, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return atoms;
    if (reply->format == 32 && reply->type == listType) {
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

// The window takes no keyboard from the window manager: "no input" in its hints, and no offer to take
// the focus when asked (which the toolkit would accept). A click gives it the keyboard by the program's
// own request instead.
void refuseFocusFromWindowManager(const X11Target &target) {
    xcb_connection_t *connection = target.connection;
    const xcb_atom_t hintsAtom = XCB_ATOM_WM_HINTS;
    std::array<uint32_t, 9> hints{};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, target.window, hintsAtom, hintsAtom, 0, 9);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const int length = xcb_get_property_value_length(reply) / 4;
        if (reply->format == 32)
            std::copy_n(static_cast<const uint32_t *>(xcb_get_property_value(reply)),
                        std::min<int>(length, static_cast<int>(hints.size())), hints.begin());
        free(reply);
    }
    static constexpr uint32_t kInputHint = 1;
    if ((hints[0] & kInputHint) == 0 || hints[1] != 0) {
        hints[0] |= kInputHint;
        hints[1] = 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target.window, hintsAtom, hintsAtom, 32,
                            static_cast<uint32_t>(hints.size()), hints.data());
    }
    const xcb_atom_t protocolsAtom = internAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = internAtom(connection, "WM_TAKE_FOCUS");
    if (protocolsAtom == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE) return;
    std::vector<uint32_t> protocols = atomList(connection, target.window, protocolsAtom);
    if (std::erase(protocols, takeFocus) > 0)
        setAtomList(connection, target.window, protocolsAtom, protocols);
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
    refuseFocusFromWindowManager(target);
    const xcb_atom_t wmState = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
    if (wmState == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
    const bool bottom = role.level == DesktopRole::Level::Bottom;
    const bool top = role.level == DesktopRole::Level::Top;
    // Each state and whether the role wants it.
    const std::array<std::pair<xcb_atom_t, bool>, 6> states{{
        {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), !role.listed},
        {internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"), !role.listed},
        {internAtom(connection, "_NET_WM_STATE_BELOW"), bottom},
        {internAtom(connection, "_NET_WM_STATE_ABOVE"), top},
        // A window that is shown without taking the focus is marked by some window managers (KWin) as
        // asking for attention, as if it had been kept from the focus; a widget never asks for it.
        {internAtom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION"), false},
        // On every workspace at every level: a thing of the desktop does not stay behind on one of them,
        // and a window that some window managers make sticky by its kind alone stays so at every level.
        {internAtom(connection, "_NET_WM_STATE_STICKY"), true},
    }};
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    static constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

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
        if (desktop != XCB_ATOM_NONE) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = target.window;
            message.type = desktop;
            message.data.data32[0] = kAllDesktops;
            message.data.data32[1] = 1;  // from an ordinary application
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
        if (desktop != XCB_ATOM_NONE)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target.window, desktop, XCB_ATOM_CARDINAL,
                                32, 1, &kAllDesktops);
    }
    xcb_flush(connection);
}

bool roleChangeNeedsRemap(const DesktopRole &before, const DesktopRole &after) {
    // The kind (a window of the desktop, or an ordinary one) is what a window manager may read only as
    // it maps the window; the states it follows on a shown window everywhere.
    const bool desktopBefore = before.level == DesktopRole::Level::Bottom;
    const bool desktopAfter = after.level == DesktopRole::Level::Bottom;
    return onX11() && desktopBefore != desktopAfter;
}

bool releasedByWindowManager(QWidget *window) {
    const X11Target target = targetOf(window);
    if (!target.connection || target.window == XCB_WINDOW_NONE) return true;
    // A window manager marks the windows it manages with WM_STATE and takes it off (or sets it to
    // Withdrawn, 0) once it has let go of one.
    const xcb_atom_t wmState = internAtom(target.connection, "WM_STATE");
    if (wmState == XCB_ATOM_NONE) return true;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(target.connection, 0, target.window, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 2);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(target.connection, cookie, nullptr);
    if (!reply) return true;
    bool released = true;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        released = *static_cast<const uint32_t *>(xcb_get_property_value(reply)) == 0;
    free(reply);
    return released;
}

namespace {

// Watches the window manager's stacking order and puts each kept window back above the other windows
// of the desktop's kind whenever one of those has come over it.
class DesktopLayerKeeper : public QAbstractNativeEventFilter {
public:
    static DesktopLayerKeeper &instance() {
        static DesktopLayerKeeper keeper;
        return keeper;
    }

    void keep(QWidget *window, bool on) {
        m_windows.removeAll(nullptr);
        m_windows.removeAll(window);
        if (!on) return;
        m_windows.append(window);
        if (!m_installed) {
            qGuiApp->installNativeEventFilter(this);
            m_installed = true;
        }
        const X11Target target = targetOf(window);
        if (!target.connection) return;
        if (m_stacking == XCB_ATOM_NONE) {
            m_stacking = internAtom(target.connection, "_NET_CLIENT_LIST_STACKING");
            // The root window tells of a new stacking order by a property change; the toolkit's own
            // interest in the root window's events is kept.
            const xcb_get_window_attributes_cookie_t cookie =
                xcb_get_window_attributes(target.connection, target.root);
            xcb_get_window_attributes_reply_t *reply =
                xcb_get_window_attributes_reply(target.connection, cookie, nullptr);
            const uint32_t mask =
                (reply ? reply->your_event_mask : 0) | static_cast<uint32_t>(XCB_EVENT_MASK_PROPERTY_CHANGE);
            free(reply);
            xcb_change_window_attributes(target.connection, target.root, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(target.connection);
        }
        restack();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t" || m_stacking == XCB_ATOM_NONE) return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->atom == m_stacking) restack();
        return false;
    }

private:
    void restack() {
        for (const QPointer<QWidget> &window : std::as_const(m_windows))
            if (window && window->isVisible()) restack(window);
    }

    static void restack(QWidget *window) {
        const X11Target target = targetOf(window);
        if (!target.connection) return;
        xcb_connection_t *connection = target.connection;
        const std::vector<xcb_window_t> order = atomList(
            connection, target.root, internAtom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        const auto self = std::find(order.cbegin(), order.cend(), target.window);
        if (self == order.cend()) return;
        const xcb_atom_t type = internAtom(connection, "_NET_WM_WINDOW_TYPE");
        const xcb_atom_t desktopKind = internAtom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
        // The order runs from the bottom up; the highest window of the desktop's kind over this one.
        xcb_window_t highest = XCB_WINDOW_NONE;
        for (auto it = std::next(self); it != order.cend(); ++it) {
            const std::vector<xcb_atom_t> kinds = atomList(connection, *it, type);
            if (std::find(kinds.cbegin(), kinds.cend(), desktopKind) != kinds.cend()) highest = *it;
        }
        if (highest == XCB_WINDOW_NONE) return;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target.window;
        message.type = internAtom(connection, "_NET_RESTACK_WINDOW");
        message.data.data32[0] = 2;  // as a pager would: the user's own arrangement of the desktop
        message.data.data32[1] = highest;
        message.data.data32[2] = XCB_STACK_MODE_ABOVE;
        xcb_send_event(connection, 0, target.root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
    }

    QList<QPointer<QWidget>> m_windows;
    xcb_atom_t m_stacking = XCB_ATOM_NONE;
    bool m_installed = false;
};

}  // namespace

void takeKeyboardForClick(QWidget *window, unsigned long time) {
    const X11Target target = targetOf(window);
    if (!target.connection || target.window == XCB_WINDOW_NONE) {
        if (window) window->activateWindow();
        return;
    }
    // Asked of the window manager too, which raises the window as for any click on a window.
    window->activateWindow();
    xcb_set_input_focus(target.connection, XCB_INPUT_FOCUS_PARENT, target.window,
                        static_cast<xcb_timestamp_t>(time));
    xcb_flush(target.connection);
}

void keepAboveOtherDesktopWindows(QWidget *window, bool on) {
    if (!onX11() || window == nullptr) return;
    DesktopLayerKeeper::instance().keep(window, on);
}

}  // namespace veyra::platform
