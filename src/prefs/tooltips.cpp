/*
 * Sets or clears the program's hover texts from the enableTooltips setting, each step run inside
 * trappedVoid under its own procedure. applyWidgetTooltips also gives the runtime's tooltips the
 * preferences font.
 */
#include "prefs/tooltips.h"

#include <QWidget>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "prefs/prefs_font.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

bool tooltipsOn() {
    return settings().enableTooltips();
}

// The runtime's tooltips take the preferences font, as the preferences window does.
void setRuntimeTooltipFont() {
    trappedVoid(procedures::Module1::ChangeToolTipWidgetDefaultSettings, [] {
        const PrefsFontSettings chosen = prefsFontSettings(settings());
        // The face is captured in a function instead of being resolved now, so the runtime asks
        // for the installed family itself.
        rt::Runtime::instance().setToolTipFont([face = chosen.face] { return installedFontFamily(face); },
                                               chosen.size);
    });
}

}  // namespace

void applyWidgetTooltips(rt::WidgetBase &planet) {
    trappedVoid(procedures::Module1::setMainTooltips, [&planet] {
        planet.setToolTip(tooltipsOn() ? QString::fromLatin1(kWidgetHoverText) : QString());
        setRuntimeTooltipFont();
    });
}

void setPrefsTooltips(const prefs::ControlWidgets &controls) {
    trappedVoid(procedures::planetPrefs::setPrefsTooltips, [&] {
        const bool on = tooltipsOn();
        // Rows without a tooltip, and rows whose control has no widget, are skipped. When tooltips
        // are off the text is emptied, not left as it was.
        for (const prefs::Control &row : prefs::controls())
            if (row.tooltip)
                if (QWidget *control = controls[*row.id])
                    control->setToolTip(on ? QString::fromUtf8(row.tooltip) : QString());
    });
}

}  // namespace veyra
