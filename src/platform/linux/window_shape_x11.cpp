/*
 * Shapes windows and tracks whether a compositing manager runs, on X11 only, through the xcb
 * connection Qt already holds. screenComposited asks the X server who owns the compositing
 * selection of screen 0. applyWindowShape and removeWindowShape set or clear a window's bounding
 * shape. CompositingWatch takes a first answer when it is built. Its native event filter then
 * queues one recheck per burst of extension events, and recheck emits compositingChanged only when
 * the answer differs. Off X11 the shape calls do nothing and the screen counts as composited.
 */
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "platform/window_shape.h"

namespace veyra::platform {
namespace {

// Null unless Qt runs on the xcb platform plugin and exposes its X11 native interface; every
// caller here treats null as "not X11".
xcb_connection_t *connectionOrNull() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Uses the widget's QWindow id when it has one, and otherwise winId(), which gives the widget a
// native window.
xcb_window_t windowOf(QWidget *window) {
    if (!window) return XCB_WINDOW_NONE;
    const QWindow *handle = window->windowHandle();
    return static_cast<xcb_window_t>(handle ? handle->winId() : window->winId());
}

}  // namespace

bool screenComposited() {
    xcb_connection_t *connection = connectionOrNull();
    // Elsewhere (offscreen, Wayland) the window system blends by itself.
    if (!connection) return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const QByteArray name = "_NET_WM_CM_S0";
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    // A failed reply counts as composited, the same answer as off X11.
    if (!atom) return true;
    const xcb_get_selection_owner_cookie_t ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    // The reply is malloc'ed and the caller frees it; its atom has already gone into the next
    // request.
    free(atom);
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(connection, ownerCookie, nullptr);
    if (!owner) return true;
    const bool composited = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return composited;
}

void applyWindowShape(QWidget *window, const QRegion &region) {
    xcb_connection_t *connection = connectionOrNull();
    const xcb_window_t target = windowOf(window);
    if (!connection || target == XCB_WINDOW_NONE) return;
    // Qt regions are in device-independent pixels, X works in device pixels: at ratio 2 a rect at
    // 10,10 of 5x5 becomes 20,20 of 10x10, with fractions cut by the casts.
    const qreal ratio = window->devicePixelRatioF();
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect &r : region)
        rects.push_back(xcb_rectangle_t{
            static_cast<int16_t>(r.x() * ratio), static_cast<int16_t>(r.y() * ratio),
            static_cast<uint16_t>(r.width() * ratio), static_cast<uint16_t>(r.height() * ratio)});
    // SO_SET replaces the window's whole bounding shape with these rects, placed at offset 0,0.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                         target, 0, 0, static_cast<uint32_t>(rects.size()), rects.data());
    // xcb buffers requests; the flush sends them now, since nothing here waits on a reply.
    xcb_flush(connection);
}

void removeWindowShape(QWidget *window) {
    xcb_connection_t *connection = connectionOrNull();
    const xcb_window_t target = windowOf(window);
    if (!connection || target == XCB_WINDOW_NONE) return;
    // A None pixmap as the mask removes the bounding shape, so the window is rectangular again.
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, target, 0, 0, XCB_PIXMAP_NONE);
    xcb_flush(connection);
}

// The toolkit already listens for the compositing manager's selection changing hands (an XFixes
// event); extension events are rare, so each one is a cue to ask again, once control is back in the
// event loop.
class CompositingEventFilter : public QAbstractNativeEventFilter {
public:
    explicit CompositingEventFilter(CompositingWatch &watch) : m_watch(watch) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // With the top bit masked off, response types of 64 and up are taken as extension events.
        // m_checkQueued lets a burst of them queue only one recheck.
        if ((event->response_type & 0x7f) >= 64 && !m_watch.m_checkQueued) {
            m_watch.m_checkQueued = true;
            // The queued call runs from the event loop after this event is handled, not inside the
            // filter.
            QMetaObject::invokeMethod(
                &m_watch, [this] { m_watch.recheck(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    CompositingWatch &m_watch;
};

CompositingWatch::CompositingWatch() : m_composited(screenComposited()) {
    // Without X11 or an application object, no filter is installed and m_composited keeps its
    // first value.
    if (connectionOrNull() && QCoreApplication::instance()) {
        m_filter = std::make_unique<CompositingEventFilter>(*this);
        QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
    }
}

CompositingWatch::~CompositingWatch() {
    if (m_filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filter.get());
}

void CompositingWatch::recheck() {
    // Cleared first, so the next extension event can queue another check.
    m_checkQueued = false;
    const bool now = screenComposited();
    if (now == m_composited) return;
    m_composited = now;
    Q_EMIT compositingChanged(now);
}

}  // namespace veyra::platform
