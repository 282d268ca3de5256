#include <QWidget>

#include "platform/window_shape.h"

namespace veyra::platform {

// Layered windows are always blended there.
bool screenComposited() {
    return true;
}

void applyWindowShape(QWidget *, const QRegion &) {}
void removeWindowShape(QWidget *) {}

// Layered windows need no filter: the watch only answers that the screen blends.
class CompositingEventFilter {};

CompositingWatch::CompositingWatch() = default;
CompositingWatch::~CompositingWatch() = default;

void CompositingWatch::recheck() {}

}  // namespace veyra::platform
