#pragma once
// The primary screen as the placement code sees it: its size in the window system's pixels and its
// logical dots per inch.
#include <QList>
#include <QRect>
#include <optional>

namespace veyra::platform {

struct ScreenMetrics {
    int widthPx = 0;
    int heightPx = 0;
    double dpiX = 96.0;
    double dpiY = 96.0;
};

ScreenMetrics primaryScreenMetrics();
// Tests turn the screen with this; std::nullopt goes back to the real screen.
void overrideScreenMetrics(std::optional<ScreenMetrics> metrics);

// One monitor of the desktop: its whole area and the part of it that windows may use (without panels
// and docks), in the same pixels as window positions.
struct Monitor {
    QRect geometry;
    QRect available;
};

QList<Monitor> monitors();
// Tests set up monitors with this; std::nullopt goes back to the real ones.
void overrideMonitors(std::optional<QList<Monitor>> monitors);

// The monitor that holds the rectangle's centre; when none does, the one nearest to the rectangle.
// held says whether one held it. Nothing when there are no monitors.
struct MonitorChoice {
    Monitor monitor;
    bool held = false;
};
std::optional<MonitorChoice> monitorFor(const QRect &window, const QList<Monitor> &all);

// The place that keeps a window of this size wholly on the area, as near as it can to where it was; a
// window larger than the area keeps its top-left corner on it.
QPoint keptWhollyOn(const QRect &window, const QRect &area);

}  // namespace veyra::platform
