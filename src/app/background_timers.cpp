#include "app/background_timers.h"

#include "app/placement.h"
#include "app/program.h"
#include "core/error_report.h"
#include "platform/file_change_watch.h"
#include "platform/screen_change_watch.h"
#include "platform/screen_metrics.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/planet_widget.h"

namespace veyra {

BackgroundTimers::BackgroundTimers(Program &program) : m_program(program) {
    revealTimer = new QTimer(this);
    revealTimer->setInterval(kRevealIntervalMs);
    connect(revealTimer, &QTimer::timeout, this, &BackgroundTimers::onRevealTick);
    screenTimer = new QTimer(this);
    screenTimer->setInterval(kScreenIntervalMs);
    connect(screenTimer, &QTimer::timeout, this, &BackgroundTimers::checkScreen);
    unhideTimer = new QTimer(this);
    unhideTimer->setInterval(kUnhideIntervalMs);
    connect(unhideTimer, &QTimer::timeout, this, &BackgroundTimers::onUnhideTick);
    m_fileWatch = new platform::FileChangeWatch(this);
    connect(m_fileWatch, &platform::FileChangeWatch::changed, this, &BackgroundTimers::onSettingsFileChanged);
    connect(m_fileWatch, &platform::FileChangeWatch::watchLost, this, &BackgroundTimers::onSettingsWatchLost);
}

BackgroundTimers::~BackgroundTimers() = default;

void BackgroundTimers::start() {
    m_started = true;
    // An idle widget wakes for nothing: the screen and the settings file are looked at when they say
    // they changed, and ticks are left for where they cannot say so.
    if (platform::ScreenChangeWatch::platformReportsChanges()) {
        if (!m_screenWatch) {
            m_screenWatch = new platform::ScreenChangeWatch(this);
            connect(m_screenWatch, &platform::ScreenChangeWatch::changed, this,
                    &BackgroundTimers::checkScreen);
        }
    } else {
        screenTimer->start();
    }
    if (!m_fileWatch->watch(m_program.settings().location().file)) unhideTimer->start();
    // A request left in the file before this run began is taken now, as the first tick took it.
    takeUnhideRequest(Reread::OnAnyChange);
}

void BackgroundTimers::stop() {
    m_started = false;
    revealTimer->stop();
    screenTimer->stop();
    unhideTimer->stop();
    delete m_screenWatch;
    m_screenWatch = nullptr;
    m_fileWatch->stop();
}

bool BackgroundTimers::followingScreen() const {
    return m_screenWatch || screenTimer->isActive();
}

bool BackgroundTimers::followingSettingsFile() const {
    return m_fileWatch->watching() || unhideTimer->isActive();
}

bool BackgroundTimers::settingsFileWatched() const {
    return m_fileWatch->watching();
}

void BackgroundTimers::onRevealTick() {
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer, ++m_revealTicks);
    if (m_revealTicks < m_hidingMinutes * kRevealTicksPerMinute) return;
    m_revealTicks = 0;
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer,
                    { m_program.requirePlanet().setHidden(false); });
    revealTimer->stop();
    VEYRA_TICK_STEP(procedures::frmTimer::revealWidgetTimer_Timer,
                    m_program.settings().widgetHidden(false, ChangeOrigin::Timer));
}

void BackgroundTimers::checkScreen() {
    platform::ScreenMeasure &state = m_program.screen();
    const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
    // No screen at all (for a moment while monitors are re-arranged) is no new size: placing the widget
    // for a 0 x 0 screen would throw it into the top-left corner.
    if (screen.widthPx <= 0 || screen.heightPx <= 0) return;
    state.screenHeightPx = screen.heightPx;
    state.screenWidthPx = screen.widthPx;
    if (state.oldScreenHeightPx == state.screenHeightPx && state.oldScreenWidthPx == state.screenWidthPx)
        return;
    ++m_screenPlacements;
    placeForOrientation(m_program);
    state.oldScreenHeightPx = state.screenHeightPx;
    state.oldScreenWidthPx = state.screenWidthPx;
}

void BackgroundTimers::onUnhideTick() {
    // Where the file could not be watched, each tick tries again (a folder made anew, a watch freed);
    // once it is watched, its notices take over from the tick.
    if (m_started && !m_fileWatch->watching() && m_fileWatch->rewatch()) unhideTimer->stop();
    takeUnhideRequest(Reread::OnNewSizeOrTime);
}

void BackgroundTimers::onSettingsFileChanged() {
    takeUnhideRequest(Reread::OnAnyChange);
}

void BackgroundTimers::onSettingsWatchLost() {
    // Already ticking after an earlier loss, it keeps its beat.
    if (m_started && !unhideTimer->isActive()) unhideTimer->start();
}

void BackgroundTimers::takeUnhideRequest(Reread reread) {
    // A tick comes all day, a notice whenever anything in the folder changes: the file is parsed only
    // when it is not the file last read.
    m_program.settings().setUnhideValue(m_unhideRequest.read(reread));
    if (m_program.settings().unhideValue() != QLatin1String("true")) return;
    VEYRA_TICK_STEP(procedures::frmTimer::settingsTimer_Timer,
                    { m_program.requirePlanet().setHidden(false); });
    // Shown again, as far as every window that shows the hide is concerned; a Save then keeps it shown.
    m_program.settings().set(Key::widgetHidden, QStringLiteral("0"), ChangeOrigin::HandOver);
    writeSetting(FileKey::unhide, std::nullopt);
}

}  // namespace veyra
