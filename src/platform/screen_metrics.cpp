/*
 * Answers where the screens are and which one a window belongs to: the primary screen's size and
 * dots per inch, the list of monitors with their usable areas, the monitor for a window's centre,
 * and the position that keeps a window on an area. Tests can replace the primary screen and the
 * monitor list through two function-local statics. monitors() prefers a monitor override, then a
 * screen override, and only then asks Qt.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace veyra::platform {
namespace {

// Empty until a test sets it; primaryScreenMetrics and monitors both read it first.
std::optional<ScreenMetrics> &overridden() {
    static std::optional<ScreenMetrics> metrics;
    return metrics;
}

std::optional<QList<Monitor>> &overriddenMonitors() {
    static std::optional<QList<Monitor>> list;
    return list;
}

// How far a point lies outside a rectangle (0 inside), in squared pixels.
long long distanceSquared(const QRect &area, const QPoint &point) {
    // QRect's right() and bottom() are inclusive, so a point on the last column counts as inside;
    // e.g. area 0..1919 and x 2000 gives dx 81.
    const long long dx = point.x() < area.left()    ? area.left() - point.x()
                         : point.x() > area.right() ? point.x() - area.right()
                                                    : 0;
    const long long dy = point.y() < area.top()      ? area.top() - point.y()
                         : point.y() > area.bottom() ? point.y() - area.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

}  // namespace

ScreenMetrics primaryScreenMetrics() {
    // With no primary screen the result keeps its defaults: size 0 by 0 at 96 dots per inch.
    if (overridden()) return *overridden();
    ScreenMetrics metrics;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // In the same pixels as window positions, so edge checks and centring agree on scaled screens.
        const QSize size = screen->geometry().size();
        metrics.widthPx = size.width();
        metrics.heightPx = size.height();
        metrics.dpiX = screen->logicalDotsPerInchX();
        metrics.dpiY = screen->logicalDotsPerInchY();
    }
    return metrics;
}

void overrideScreenMetrics(std::optional<ScreenMetrics> metrics) {
    overridden() = metrics;
}

QList<Monitor> monitors() {
    if (overriddenMonitors()) return *overriddenMonitors();
    // A screen set up by a test is the one monitor, unless the test sets up monitors as well.
    if (overridden()) {
        // The whole screen is also its usable area, since a test screen has no panels.
        const QRect whole(0, 0, overridden()->widthPx, overridden()->heightPx);
        return {Monitor{whole, whole}};
    }
    QList<Monitor> list;
    for (QScreen *screen : QGuiApplication::screens())
        list.append(Monitor{screen->geometry(), screen->availableGeometry()});
    return list;
}

void overrideMonitors(std::optional<QList<Monitor>> list) {
    overriddenMonitors() = std::move(list);
}

// A monitor that holds the centre wins at once, the first such in list order.
std::optional<MonitorChoice> monitorFor(const QRect &window, const QList<Monitor> &all) {
    if (all.isEmpty()) return std::nullopt;
    const QPoint centre = window.center();
    for (const Monitor &monitor : all)
        if (monitor.geometry.contains(centre)) return MonitorChoice{monitor, true};
    // The comparison is strict, so on equal distances the earlier monitor in the list is kept.
    const Monitor *nearest = &all.first();
    for (const Monitor &monitor : all)
        if (distanceSquared(monitor.geometry, centre) < distanceSquared(nearest->geometry, centre))
            nearest = &monitor;
    return MonitorChoice{*nearest, false};
}

QPoint keptWhollyOn(const QRect &window, const QRect &area) {
    // The right bound is clamped first, then the left bound, so the left edge wins. With area
    // 0..1919, left 1800 and width 300 gives min(1800, 1620) = 1620. A width of 2000 gives
    // min(1800, -80) = -80, raised to 0.
    const int left = qMax(area.left(), qMin(window.left(), area.right() + 1 - window.width()));
    const int top = qMax(area.top(), qMin(window.top(), area.bottom() + 1 - window.height()));
    return QPoint(left, top);
}

}  // namespace veyra::platform
