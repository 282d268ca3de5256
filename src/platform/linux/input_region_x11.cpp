#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/input_region.h"

namespace veyra::platform {

namespace {

struct InputTarget {
    xcb_connection_t *connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
};

InputTarget inputTargetOf(QWidget *window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window == nullptr) return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return {};
    // The window's own handle, not QWidget::winId(): the platform re-creates the X window when its flags
    // change at the next show, and the widget's cached id then still names the destroyed one.
    const QWindow *handle = window->windowHandle();
    const WId target = handle ? handle->winId() : window->winId();
    return {x11->connection(), static_cast<xcb_window_t>(target)};
}

}  // namespace

void takeInputEverywhere(QWidget *window) {
    const InputTarget target = inputTargetOf(window);
    if (!target.connection) return;
    // No input shape: the input region is the window's own area.
    xcb_shape_mask(target.connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, target.window, 0, 0,
                   XCB_PIXMAP_NONE);
    xcb_flush(target.connection);
}

void applyInputRegion(QWidget *window, const QRegion &region) {
    const InputTarget input = inputTargetOf(window);
    if (!input.connection) return;
    xcb_connection_t *connection = input.connection;
    const xcb_window_t target = input.window;
    const qreal ratio = window->devicePixelRatioF();
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect &r : region) {
        rects.push_back(xcb_rectangle_t{
            static_cast<int16_t>(r.x() * ratio), static_cast<int16_t>(r.y() * ratio),
            static_cast<uint16_t>(r.width() * ratio), static_cast<uint16_t>(r.height() * ratio)});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(target), 0, 0, static_cast<uint32_t>(rects.size()),
                         rects.data());
    xcb_flush(connection);
}

}  // namespace veyra::platform
