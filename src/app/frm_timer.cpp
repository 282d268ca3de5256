/*
 * Keeps one QObject holding three runtime timers made by rt::Runtime. The reveal timer ends a
 * timed hide, the rotation timer places the widget again when the primary screen's size changes,
 * and the settings timer answers an unhide request left in the settings file. instance() creates
 * the object on first use and stores it in objects().frmTimer. unload() disables all three timers,
 * clears that pointer and schedules deletion. The tick count, the hiding minutes and the current
 * and previous screen sizes all live in the shared Globals from g().
 */
#include "app/frm_timer.h"

#include "app/error_report.h"
#include "app/globals.h"
#include "app/placement.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/settings_vars.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/screen_metrics.h"
#include "widget/cw_planet.h"
#include "widget/widget_objects.h"

namespace veyra {

FrmTimer::FrmTimer() {
    rt::Runtime &runtime = rt::Runtime::instance();
    revealWidgetTimer = runtime.createTimer(kRevealIntervalMs, this);
    // Each callback captures this, which is why unload disables the timers before the object is
    // deleted.
    revealWidgetTimer->onTimer = [this] { revealWidgetTimer_Timer(); };
    rotationTimer = runtime.createTimer(kRotationIntervalMs, this);
    rotationTimer->onTimer = [this] { rotationTimer_Timer(); };
    settingsTimer = runtime.createTimer(kSettingsIntervalMs, this);
    settingsTimer->onTimer = [this] { settingsTimer_Timer(); };
}

FrmTimer::~FrmTimer() = default;

FrmTimer &FrmTimer::instance() {
    if (!objects().frmTimer) objects().frmTimer = new FrmTimer();
    return *objects().frmTimer;
}

void FrmTimer::unload() {
    if (FrmTimer *timers = objects().frmTimer) {
        // Disabled before deletion is scheduled so that no tick reaches an object waiting for
        // deleteLater. The pointer is cleared so that the next instance() builds a fresh holder.
        timers->revealWidgetTimer->setEnabled(false);
        timers->rotationTimer->setEnabled(false);
        timers->settingsTimer->setEnabled(false);
        objects().frmTimer = nullptr;
        timers->deleteLater();
    }
}

void FrmTimer::revealWidgetTimer_Timer() {
    Globals &globals = g();
    VEYRA_TICK_STEP("revealWidgetTimer_Timer", frmTimerHolder, ++globals.revealTicks);
    // Twelve 5-second ticks make a minute, so 30 hiding minutes take 360 ticks. With hidingMinutes
    // at 0, the first tick already meets the threshold and reveals the widget.
    if (globals.revealTicks < globals.hidingMinutes * kRevealTicksPerMinute) return;
    // Reset so that the next hide counts from zero.
    globals.revealTicks = 0;
    VEYRA_TICK_STEP("revealWidgetTimer_Timer", frmTimerHolder, { requirePlanetWidget().setHidden(false); });
    revealWidgetTimer->setEnabled(false);
    // Written to the file as well, so a later start also finds the widget shown.
    setting("widgetHidden") = QStringLiteral("0");
    VEYRA_TICK_STEP("revealWidgetTimer_Timer", frmTimerHolder, writeSettingVar("widgetHidden"));
}

void FrmTimer::rotationTimer_Timer() {
    Globals &globals = g();
    const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
    // No screen at all (for a moment while monitors are re-arranged) is no new size: placing the widget
    // for a 0 x 0 screen would throw it into the top-left corner.
    if (screen.widthPx <= 0 || screen.heightPx <= 0) return;
    globals.screenHeightPx = screen.heightPx;
    globals.screenWidthPx = screen.widthPx;
    // Only a size different from the last one handled leads to mainScreen; an unchanged size costs
    // nothing per tick.
    if (globals.oldScreenHeightPx == globals.screenHeightPx &&
        globals.oldScreenWidthPx == globals.screenWidthPx)
        return;
    mainScreen();
    // Recorded only after mainScreen has placed the widget.
    globals.oldScreenHeightPx = globals.screenHeightPx;
    globals.oldScreenWidthPx = globals.screenWidthPx;
}

void FrmTimer::settingsTimer_Timer() {
    Globals &globals = g();
    // Read every 6 seconds. Any value other than exactly "true", including an empty one, leaves
    // the widget as it is.
    globals.unhideValue = readSetting(QString::fromLatin1(kUnhideKey));
    if (globals.unhideValue != QLatin1String("true")) return;
    VEYRA_TICK_STEP("settingsTimer_Timer", frmTimerHolder, { requirePlanetWidget().setHidden(false); });
    // Written with no value once the widget shows, so that one request shows it only once.
    writeSetting(QString::fromLatin1(kUnhideKey), std::nullopt);
}

}  // namespace veyra
