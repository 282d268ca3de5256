#include "app/placement.h"

#include <QAction>
#include <array>
#include <cmath>
#include <limits>

#include "app/background_timers.h"
#include "app/program.h"
#include "core/error_report.h"
#include "core/numeric_text.h"
#include "menu/context_menu.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_measure.h"
#include "platform/screen_metrics.h"
#include "prefs/tooltips.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra {
namespace {

constexpr double kTwipsPerInch = 1440.0;

int checkedProduct(int a, int b) {
    const long long product = static_cast<long long>(a) * b;
    if (product > std::numeric_limits<int>::max() || product < std::numeric_limits<int>::min())
        throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
    return static_cast<int>(product);
}

float twipsPerPixel(double dpi) {
    return dpi > 0 ? static_cast<float>(kTwipsPerInch / dpi) : 15.0f;
}

// The edge corrections against one screen area, each reading the place the one before left.
void keepOnArea(rt::WidgetForm &form, const QRect &area) {
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    if (form.left() < area.left()) form.setLeft(area.left() + 10);
    if (form.top() < area.top()) form.setTop(area.top());
    if (form.left() > right - 50) form.setLeft(static_cast<float>(right - 150));
    if (form.top() > bottom - 50) form.setTop(static_cast<float>(bottom - 150));
}

// One screen: the screen as measured. Several: the monitor that holds the window's centre, so that a
// widget left on another monitor than the first stays there; a window on no monitor (one has gone)
// comes back on the nearest, and that place is stored, as a drag there would have stored it.
void keepOnItsMonitor(rt::WidgetForm &form, const platform::ScreenMeasure &state, Settings &settings) {
    const QList<platform::Monitor> all = platform::monitors();
    if (all.size() < 2) {
        keepOnArea(form, QRect(0, 0, state.screenWidthPx, state.screenHeightPx));
        return;
    }
    const QRect window(form.pos(), form.size());
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(window, all);
    if (!choice) return;
    keepOnArea(form, choice->monitor.geometry);
    if (choice->held) return;
    settings.store(Key::planetLeft, positionText(form.left()), ChangeOrigin::Program);
    settings.store(Key::planetTop, positionText(form.top()), ChangeOrigin::Program);
}

}  // namespace

float measuredTwipsPerPixelX() {
    return trapped(procedures::Module2::fTwipsPerPixelX,
                   [] { return twipsPerPixel(platform::primaryScreenMetrics().dpiX); });
}

float measuredTwipsPerPixelY() {
    return trapped(procedures::Module2::fTwipsPerPixelY,
                   [] { return twipsPerPixel(platform::primaryScreenMetrics().dpiY); });
}

void determineScreenDimensions(platform::ScreenMeasure &state) {
    trappedVoid(procedures::Module1::determineScreenDimensions, [&state] {
        // Halves go to the even neighbour: 7.5 twips per pixel at 192 dpi gives 8.
        state.twipsPerPixelX = static_cast<int>(std::nearbyint(measuredTwipsPerPixelX()));
        state.twipsPerPixelY = static_cast<int>(std::nearbyint(measuredTwipsPerPixelY()));
        const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
        state.screenHeightPx = screen.heightPx;
        state.screenWidthPx = screen.widthPx;
        state.screenHeightTwips = checkedProduct(state.screenHeightPx, state.twipsPerPixelY);
        state.screenWidthTwips = checkedProduct(state.screenWidthPx, state.twipsPerPixelX);
        state.oldScreenHeightPx = state.screenHeightPx;
        state.oldScreenWidthPx = state.screenWidthPx;
    });
}

void adjustMainControls(Program &program) {
    trappedVoid(procedures::modMain::adjustMainControls, [&program] {
        // The zoom, wheel direction, opacity, lock and window level are the widget state's, which
        // follows each setting as it changes (defaults put in here included): nothing is applied twice,
        // so a Save that changes nothing repaints and raises nothing.
        validateInputs();
        PlanetWidget &planet = program.requirePlanet();
        program.requirePlanetForm().setTaskbarButton(program.settings().showTaskbar());
        applyWidgetTooltips(*planet.widget());
        setHidingTime(program.timers(), program.settings());
        program.menu().showSettings(program.timers().hidingMinutes());
    });
}

void applyWindowLevel(Program &program) {
    trappedVoid(procedures::modMain::setWindowZordering, [&program] { program.state().applyLevelSetting(); });
}

void setHidingTime(BackgroundTimers &timers, const Settings &settings) {
    // By the item of the preferences' list; a value that names none keeps the earlier time.
    static constexpr std::array kMinutes{1, 5, 10, 20, 30, 60};
    const int item = settings.hideDurationChoice();
    if (item >= 0 && item < static_cast<int>(kMinutes.size())) timers.setHidingMinutes(kMinutes[item]);
}

void placeForOrientation(Program &program) {
    trappedVoid(procedures::Module1::mainScreen, [&program] {
        platform::ScreenMeasure &state = program.screen();
        rt::WidgetForm &form = program.requirePlanetForm();
        PlanetWidget &planet = program.requirePlanet();
        const QString previous = state.screenOrientation;
        state.screenOrientation = state.screenWidthPx > state.screenHeightPx ? QStringLiteral("landscape")
                                                                             : QStringLiteral("portrait");
        const Settings &stored = program.settings();
        // The items of the preferences' list: hidden in portrait, hidden in landscape.
        constexpr int kHiddenInPortrait = 1;
        constexpr int kHiddenInLandscape = 2;
        bool hideForOrientation = false;
        if (state.screenOrientation == QLatin1String("landscape")) {
            if (stored.placeInLandscape() && !stored.text(Key::landscapeLeft).isEmpty()) {
                form.setLeft(stored.landscapeLeft());
                form.setTop(stored.landscapeTop());
            }
            hideForOrientation = stored.hiddenInOrientation() == kHiddenInLandscape;
        } else {
            if (stored.placeInPortrait()) {
                form.setLeft(stored.portraitLeft());
                form.setTop(stored.portraitTop());
            }
            hideForOrientation = stored.hiddenInOrientation() == kHiddenInPortrait;
        }
        if (hideForOrientation) {
            planet.setOpacity(0);
        } else if (!previous.isEmpty() && previous != state.screenOrientation && !planet.hidden() &&
                   (stored.hiddenInOrientation() == kHiddenInPortrait ||
                    stored.hiddenInOrientation() == kHiddenInLandscape)) {
            // Turned away from the orientation it hides in: show it again, unless a timed hide is on.
            // The opacity's own signal repaints it.
            planet.setOpacity(stored.opacityPercent() / 100.0);
        }
        keepOnItsMonitor(form, state, program.settings());
    });
}

}  // namespace veyra
