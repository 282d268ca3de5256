#pragma once
#include <QRegion>

class QWidget;

namespace veyra::platform {

// Makes only the given part of a top-level window take mouse input; the rest lets clicks through to
// the windows below. An empty region lets every click through.
void applyInputRegion(QWidget *window, const QRegion &region);
// Makes the whole window take mouse input, whatever size it has or takes later.
void takeInputEverywhere(QWidget *window);

}  // namespace veyra::platform
