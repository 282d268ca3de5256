// Questions and requests to the window manager that xdotool and xprop do not cover, for the
// end-to-end tests:
//   veyra-e2e-xprobe composited        exit 0 when a compositing manager runs on the screen
//   veyra-e2e-xprobe show-desktop 1|0  asks the window manager to show the desktop, or to stop
//   veyra-e2e-xprobe maximise WINDOW   asks the window manager to maximise the window
//   veyra-e2e-xprobe fullscreen WINDOW asks the window manager to show the window full screen
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s composited | show-desktop 1|0 | maximise WINDOW | fullscreen WINDOW\n",
                     argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) return 3;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    int status = 2;
    if (std::strcmp(argv[1], "composited") == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "_NET_WM_CM_S%d", screenNumber);
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom(connection, name)), nullptr);
        status = owner && owner->owner != XCB_WINDOW_NONE ? 0 : 1;
        std::free(owner);
    } else if (std::strcmp(argv[1], "show-desktop") == 0 && argc == 3) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = root;
        message.type = atom(connection, "_NET_SHOWING_DESKTOP");
        message.data.data32[0] = std::strcmp(argv[2], "1") == 0 ? 1 : 0;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
        status = 0;
    } else if ((std::strcmp(argv[1], "maximise") == 0 || std::strcmp(argv[1], "fullscreen") == 0) &&
               argc == 3) {
        const bool maximise = std::strcmp(argv[1], "maximise") == 0;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
        message.type = atom(connection, "_NET_WM_STATE");
        message.data.data32[0] = 1;  // add
        message.data.data32[1] =
            atom(connection, maximise ? "_NET_WM_STATE_MAXIMIZED_VERT" : "_NET_WM_STATE_FULLSCREEN");
        message.data.data32[2] =
            maximise ? atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ") : xcb_atom_t{XCB_ATOM_NONE};
        message.data.data32[3] = 2;  // as a pager or the user would
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
        status = 0;
    }
    xcb_disconnect(connection);
    return status;
}
