/*
 * Works out where the preferences window opens and which window states it refuses. A window with
 * no stored edges is centred on the screen. Otherwise its stored edges are clamped onto the
 * monitor that holds it.
 */
#include "prefs/prefs_placement.h"

#include <cmath>

namespace veyra {

QPoint centredWindowPlace(const QSize &outer, const QRect &screen) {
    // Halves rounded down on both sides, as the screen's middle pixel is found.
    return QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                  screen.y() + (screen.height() - outer.height()) / 2);
}

QPoint storedWindowPlace(std::optional<double> left, std::optional<double> top, const QSize &outer,
                         const QList<platform::Monitor> &monitors, const QRect &screen) {
    const QPoint centred = centredWindowPlace(outer, screen);
    if (!left && !top) return centred;
    static constexpr double kFar = 1.0e6;
    const auto pixel = [](std::optional<double> value, int otherwise) {
        if (!value) return otherwise;
        // Finite edges are clamped to a million pixels either way before lround, so the int cast
        // cannot overflow. NaN or infinity becomes 0, and a missing edge takes the centred value.
        return std::isfinite(*value) ? static_cast<int>(std::lround(qBound(-kFar, *value, kFar))) : 0;
    };
    const QRect window(QPoint(pixel(left, centred.x()), pixel(top, centred.y())), outer);
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(window, monitors);
    return platform::keptWhollyOn(window, choice ? choice->monitor.geometry : screen);
}

Qt::WindowStates refusedWindowStates(bool resizable) {
    if (resizable) return {};
    return Qt::WindowMaximized | Qt::WindowFullScreen;
}

}  // namespace veyra
