#include <QWidget>

#include "platform/input_region.h"

namespace veyra::platform {

// A translucent top-level window on Windows is a layered window: fully transparent pixels already
// let clicks through, so there is nothing to do.
void applyInputRegion(QWidget *, const QRegion &) {}
void takeInputEverywhere(QWidget *) {}

}  // namespace veyra::platform
