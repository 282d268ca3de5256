#pragma once
// Corner resizing of the preferences window: the fixed height-to-width ratio, the width the window
// keeps while corner resizing is off, and the rescaling of every control from a recorded baseline.
#include <QList>
#include <optional>

#include "prefs/control_kind.h"

class QWidget;

namespace veyra {

// The designed outer size in twips and the height-to-width ratio the window keeps while resizing.
inline constexpr int kDesignedWidthTwips = 9090;
inline constexpr int kDesignedHeightTwips = 11055;
inline constexpr double kPrefsRatio = 11055.0 / 9090.0;

// The outer width that goes with an outer height while corner resizing is on (22110 gives 18180).
int widthForHeight(double outerHeight);
// While corner resizing is off: the width the window is put back to, or nothing when a width from
// 9085 to 9090 twips is left as it is.
std::optional<int> fixedModeWidth(int outerWidthTwips);

struct ControlGeometry {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float fontSize = 0;  // points; 0 for a control without a font
    friend bool operator==(const ControlGeometry &, const ControlGeometry &) = default;
};

// The recorded geometry of one control scaled by x across and y down. Drop-down lists keep the height
// they have now (it follows their font); pictures are as high as they are wide; kinds that are not
// rescaled come back as they are.
ControlGeometry scaledGeometry(const ControlGeometry &saved, ControlKind kind, double x, double y,
                               float currentHeight);
bool isRecorded(ControlKind kind);

struct SavedLayout {
    QList<ControlGeometry> controls;  // in the window's control order; all zero for kinds not recorded
    float formWidth = 0;              // inner size at the time of recording
    float formHeight = 0;
};

// Records every control's geometry and font size under window, and the window's inner size.
SavedLayout saveSizes(QWidget *window);
// Rescales every recorded control from the layout by the window's inner size against the recorded one,
// and shows the font size now in use in the "txtPrefsFontCurrentSize" box.
void resizeControls(QWidget *window, const SavedLayout &layout);

}  // namespace veyra
