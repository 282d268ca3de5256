#pragma once
// The preferences window's widgets made from the control rows: one Qt widget per row, of the row's kind,
// with its caption, placed in twips in its container. A caption wider than its place in the window's font
// grows rather than being cut.
#include <QHash>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"

class QWidget;

namespace veyra::prefs {

// Builds every row under window, in the rows' order; controls gets the named ones, rows every widget's row.
void buildControls(QWidget &window, ControlWidgets &controls, QHash<QWidget *, const Control *> &rows);

}  // namespace veyra::prefs
