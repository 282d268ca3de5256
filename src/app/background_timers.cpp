#include "app/background_timers.h"

#include "app/placement.h"
#include "app/program.h"
#include "core/error_report.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/screen_metrics.h"
#include "settings/program_state.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/planet_widget.h"

namespace veyra {

BackgroundTimers::BackgroundTimers(Program &program) : m_program(program) {
    rt::Runtime &runtime = rt::Runtime::instance();
    revealTimer = runtime.createTimer(kRevealIntervalMs, this);
    revealTimer->onTimer = [this] { onRevealTick(); };
    screenTimer = runtime.createTimer(kScreenIntervalMs, this);
    screenTimer->onTimer = [this] { onScreenTick(); };
    unhideTimer = runtime.createTimer(kUnhideIntervalMs, this);
    unhideTimer->onTimer = [this] { onUnhideTick(); };
}

BackgroundTimers::~BackgroundTimers() = default;

void BackgroundTimers::stop() {
    revealTimer->setEnabled(false);
    screenTimer->setEnabled(false);
    unhideTimer->setEnabled(false);
}

void BackgroundTimers::onRevealTick() {
    ProgramState &state = programState();
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer, ++state.revealTicks);
    if (state.revealTicks < state.hidingMinutes * kRevealTicksPerMinute) return;
    state.revealTicks = 0;
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer,
                    { m_program.requirePlanet().setHidden(false); });
    revealTimer->setEnabled(false);
    setSetting(Key::widgetHidden, QStringLiteral("0"), ChangeOrigin::Timer);
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer, writeSettingVar(Key::widgetHidden));
}

void BackgroundTimers::onScreenTick() {
    ProgramState &state = programState();
    const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
    // No screen at all (for a moment while monitors are re-arranged) is no new size: placing the widget
    // for a 0 x 0 screen would throw it into the top-left corner.
    if (screen.widthPx <= 0 || screen.heightPx <= 0) return;
    state.screenHeightPx = screen.heightPx;
    state.screenWidthPx = screen.widthPx;
    if (state.oldScreenHeightPx == state.screenHeightPx && state.oldScreenWidthPx == state.screenWidthPx)
        return;
    placeForOrientation();
    state.oldScreenHeightPx = state.screenHeightPx;
    state.oldScreenWidthPx = state.screenWidthPx;
}

void BackgroundTimers::onUnhideTick() {
    ProgramState &state = programState();
    // The file is read and parsed only when its size or time stamp moved since the last read: a tick
    // that finds it as it was has the value it read then, and ticks go on all day.
    const platform::profile::FileStamp stamp = platform::profile::fileStamp(state.settingsFile);
    const auto sameSizeAndTime = [](const platform::profile::FileStamp &a,
                                    const platform::profile::FileStamp &b) {
        return a.exists == b.exists && a.bytes == b.bytes && a.modifiedNs == b.modifiedNs;
    };
    if (!m_unhideReadStamp || !sameSizeAndTime(*m_unhideReadStamp, stamp)) {
        m_unhideRead = readSetting(FileKey::unhide);
        m_unhideReadStamp = stamp;
    }
    state.unhideValue = m_unhideRead;
    if (state.unhideValue != QLatin1String("true")) return;
    VEYRA_TICK_STEP(procedures::frmTimer::settingsTimer_Timer,
                    { m_program.requirePlanet().setHidden(false); });
    // Shown again, as far as every window that shows the hide is concerned; a Save then keeps it shown.
    setSetting(Key::widgetHidden, QStringLiteral("0"), ChangeOrigin::HandOver);
    writeSetting(FileKey::unhide, std::nullopt);
}

}  // namespace veyra
