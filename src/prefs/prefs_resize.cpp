/*
 * Records the preferences window's control geometry and font sizes, then rescales each control
 * from that record when the window's size changes. saveSizes and resizeControls walk the controls
 * in the same forEachControl order, so the k-th saved entry belongs to the k-th control. Scaling
 * always starts from the saved sizes, so repeated resizes do not compound.
 */
#include "prefs/prefs_resize.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cmath>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "prefs/control_widgets.h"

namespace veyra {

int widthForHeight(double outerHeight) {
    // Rounds to the nearest integer; with a ratio of 1.25, for example, an outer height of 600
    // gives a width of 480.
    return static_cast<int>(std::nearbyint(outerHeight / kPrefsRatio));
}

std::optional<int> fixedModeWidth(int outerWidthTwips) {
    // With a designed width D, any width from D-5 to D gives nullopt, while D+1 or D-6 gives D.
    if (outerWidthTwips > kDesignedWidthTwips || outerWidthTwips < kDesignedWidthTwips - 5)
        return kDesignedWidthTwips;
    return std::nullopt;
}

bool isRecorded(ControlKind kind) {
    return kind != ControlKind::Other;
}

ControlGeometry scaledGeometry(const ControlGeometry &saved, ControlKind kind, double x, double y,
                               float currentHeight) {
    if (kind == ControlKind::Other) return saved;
    ControlGeometry scaled = saved;
    scaled.left = static_cast<float>(x * saved.left);
    scaled.top = static_cast<float>(y * saved.top);
    scaled.width = static_cast<float>(x * saved.width);
    if (kind == ControlKind::Image) {
        // Tab pictures stay square, whatever the two ratios.
        scaled.height = scaled.width;
        return scaled;
    }
    // Combo boxes keep the height they have now; other controls take height and font size from the
    // vertical ratio only.
    scaled.height = kind == ControlKind::ComboBox ? currentHeight : static_cast<float>(y * saved.height);
    scaled.fontSize = static_cast<float>(y * saved.fontSize);
    return scaled;
}

SavedLayout saveSizes(QWidget *window) {
    return trapped(procedures::planetPrefs::SaveSizes, [&] {
        SavedLayout layout;
        if (!window) return layout;
        forEachControl(window, [&](QWidget *control, ControlKind kind) {
            ControlGeometry saved;
            if (isRecorded(kind)) {
                const QRect area = control->geometry();
                saved = {static_cast<float>(area.x()), static_cast<float>(area.y()),
                         static_cast<float>(area.width()), static_cast<float>(area.height()),
                         static_cast<float>(qMax(0.0, control->font().pointSizeF()))};
            }
            // Unrecorded controls still get a default entry, so indexes stay aligned with the walk
            // in resizeControls.
            layout.controls.append(saved);
        });
        layout.formWidth = static_cast<float>(window->width());
        layout.formHeight = static_cast<float>(window->height());
        return layout;
    });
}

void resizeControls(QWidget *window, const SavedLayout &layout) {
    trappedVoid(procedures::planetPrefs::ResizeControls, [&] {
        if (!window || layout.formWidth <= 0 || layout.formHeight <= 0) return;
        // A window grown from 400 to 600 pixels wide gives x = 1.5, so a control saved at left 20
        // moves to 30.
        const double x = window->width() / static_cast<double>(layout.formWidth);
        const double y = window->height() / static_cast<double>(layout.formHeight);
        qsizetype k = 0;
        forEachControl(window, [&](QWidget *control, ControlKind kind) {
            if (k >= layout.controls.size()) return;
            const ControlGeometry &saved = layout.controls.at(k++);
            if (kind == ControlKind::Other) return;
            const ControlGeometry scaled =
                scaledGeometry(saved, kind, x, y, static_cast<float>(control->height()));
            if (kind == ControlKind::Image)
                if (auto *picture = qobject_cast<QLabel *>(control)) picture->setScaledContents(true);
            control->setGeometry(qRound(scaled.left), qRound(scaled.top), qRound(scaled.width),
                                 qRound(scaled.height));
            // Pictures keep their font, and a saved size of 0 also leaves the font alone;
            // pointSizeF gives -1 for a pixel-sized font, which is stored as 0.
            if (kind != ControlKind::Image && scaled.fontSize > 0) {
                QFont font = control->font();
                font.setPointSizeF(scaled.fontSize);
                control->setFont(font);
            }
            control->update();
        });
        // The size in use, not the size squared that a second scaling of this box's font would show.
        if (auto *current = prefs::findUnder<QLineEdit>(window, prefs::Ctl::txtPrefsFontCurrentSize))
            current->setText(shortNumberText(std::round(current->font().pointSizeF() * 10) / 10));
    });
}

}  // namespace veyra
