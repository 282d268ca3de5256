#pragma once
// Where the preferences window goes, frame included, and which window states it takes: worked out
// from the monitors, so that a window left on any monitor opens there again.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <optional>

#include "platform/screen_metrics.h"

namespace veyra {

// The first place of a window of this outer size: its frame in the middle of the screen.
QPoint centredWindowPlace(const QSize &outer, const QRect &screen);

// The place of a window of this outer size from its stored left and top edges in pixels; an edge that
// is not stored is centred on the screen. A stored place is kept wholly on the monitor that holds the
// window's centre there (the nearest one when none does), as near as it can be to where it was: a
// window left on any monitor opens there again. With no monitors known, on the screen. Numbers from
// the settings file that are no place at all (not finite, far off any screen) count as 0 or the far end.
QPoint storedWindowPlace(std::optional<double> left, std::optional<double> top, const QSize &outer,
                         const QList<platform::Monitor> &monitors, const QRect &screen);

// The states asked of the window that it refuses: while its size is fixed it is neither maximised nor
// shown full screen, which would stretch a layout made for one size or leave it in a corner.
Qt::WindowStates refusedWindowStates(bool resizable);

}  // namespace veyra
