#include "app/placement.h"

#include <QAction>
#include <cmath>
#include <limits>

#include "app/program.h"
#include "core/error_report.h"
#include "core/numeric_text.h"
#include "menu/context_menu.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_metrics.h"
#include "prefs/tooltips.h"
#include "settings/program_state.h"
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
void keepOnItsMonitor(rt::WidgetForm &form, const ProgramState &state) {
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
    setSetting(Key::maximiseFormX, positionText(form.left()), ChangeOrigin::Program);
    setSetting(Key::maximiseFormY, positionText(form.top()), ChangeOrigin::Program);
    writeSettingVar(Key::maximiseFormX);
    writeSettingVar(Key::maximiseFormY);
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

void determineScreenDimensions() {
    trappedVoid(procedures::Module1::determineScreenDimensions, [] {
        ProgramState &state = programState();
        // Halves go to the even neighbour: 7.5 twips per pixel at 192 dpi gives 8.
        state.twipsPerPixelX = static_cast<int>(std::nearbyint(measuredTwipsPerPixelX()));
        state.twipsPerPixelY = static_cast<int>(std::nearbyint(measuredTwipsPerPixelY()));
        requireProgram();
        const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
        state.screenHeightPx = screen.heightPx;
        state.screenWidthPx = screen.widthPx;
        state.screenHeightTwips = checkedProduct(state.screenHeightPx, state.twipsPerPixelY);
        state.screenWidthTwips = checkedProduct(state.screenWidthPx, state.twipsPerPixelX);
        state.oldScreenHeightPx = state.screenHeightPx;
        state.oldScreenWidthPx = state.screenWidthPx;
    });
}

void adjustMainControls() {
    trappedVoid(procedures::modMain::adjustMainControls, [] {
        validateInputs();
        Program &program = requireProgram();
        PlanetWidget &planet = program.requirePlanet();
        planet.setZoom(numericValue(setting(Key::gaugeSize)) / 100.0);

        const QString &direction = setting(Key::scrollWheelDirection);
        if (direction == QLatin1String("0"))
            planet.setZoomDirection(QStringLiteral("up"));
        else if (direction == QLatin1String("1"))
            planet.setZoomDirection(QStringLiteral("down"));
        else
            planet.setZoomDirection(direction);

        if (!planet.hidden()) {
            planet.setOpacity(numericValue(setting(Key::opacity)) / 100.0);
            planet.widget()->refresh();
        }

        const bool unlocked = setting(Key::preventDragging) == QLatin1String("0");
        planet.setLocked(!unlocked);

        program.requirePlanetForm().setTaskbarButton(setting(Key::showTaskbar) != QLatin1String("0"));
        applyWindowLevel();
        applyWidgetTooltips(*planet.widget());
        setHidingTime();
        program.menu().showSettings(programState().hidingMinutes);
    });
}

void applyWindowLevel() {
    trappedVoid(procedures::modMain::setWindowZordering,
                [] { requireProgram().window().applyLevelSetting(); });
}

void setHidingTime() {
    const QString &value = setting(Key::hidingTime);
    static const struct {
        const char *text;
        int minutes;
    } kTimes[] = {{"0", 1}, {"1", 5}, {"2", 10}, {"3", 20}, {"4", 30}, {"5", 60}};
    for (const auto &time : kTimes)
        if (value == QLatin1String(time.text)) programState().hidingMinutes = time.minutes;
}

void placeForOrientation() {
    trappedVoid(procedures::Module1::mainScreen, [] {
        ProgramState &state = programState();
        Program &program = requireProgram();
        rt::WidgetForm &form = program.requirePlanetForm();
        PlanetWidget &planet = program.requirePlanet();
        const QString previous = state.screenOrientation;
        state.screenOrientation = state.screenWidthPx > state.screenHeightPx ? QStringLiteral("landscape")
                                                                             : QStringLiteral("portrait");
        bool hideForOrientation = false;
        if (state.screenOrientation == QLatin1String("landscape")) {
            if (setting(Key::widgetLandscape) == QLatin1String("1") &&
                !setting(Key::landscapeHoffset).isEmpty()) {
                form.setLeft(numericValue(setting(Key::landscapeHoffset)));
                form.setTop(numericValue(setting(Key::landscapeYoffset)));
            }
            hideForOrientation = setting(Key::aspectHidden) == QLatin1String("2");
        } else {
            if (setting(Key::widgetPortrait) == QLatin1String("1")) {
                form.setLeft(numericValue(setting(Key::portraitHoffset)));
                form.setTop(numericValue(setting(Key::portraitYoffset)));
            }
            hideForOrientation = setting(Key::aspectHidden) == QLatin1String("1");
        }
        if (hideForOrientation) {
            planet.setOpacity(0);
        } else if (!previous.isEmpty() && previous != state.screenOrientation && !planet.hidden() &&
                   (setting(Key::aspectHidden) == QLatin1String("1") ||
                    setting(Key::aspectHidden) == QLatin1String("2"))) {
            // Turned away from the orientation it hides in: show it again, unless a timed hide is on.
            planet.setOpacity(numericValue(setting(Key::opacity)) / 100.0);
            planet.widget()->refresh();
        }
        keepOnItsMonitor(form, state);
    });
}

}  // namespace veyra
