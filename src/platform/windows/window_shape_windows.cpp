#include <QWidget>

#include "platform/window_shape.h"

namespace veyra::platform {

// Layered windows are always blended there.
bool screenComposited() {
    return true;
}

void applyWindowShape(QWidget *, const QRegion &) {}
void removeWindowShape(QWidget *) {}

CompositingWatch &CompositingWatch::instance() {
    static CompositingWatch *watch = new CompositingWatch();
    return *watch;
}

CompositingWatch::CompositingWatch() = default;

void CompositingWatch::recheck() {}

}  // namespace veyra::platform
