#include "app/placement.h"

#include <QAction>
#include <cmath>
#include <limits>

#include "app/error_report.h"
#include "app/globals.h"
#include "app/numeric_text.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "menu/menu_form.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_metrics.h"
#include "prefs/tooltips.h"
#include "widget/cf_main.h"
#include "widget/cw_planet.h"
#include "widget/widget_objects.h"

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

}  // namespace

float fTwipsPerPixelX() {
    return trapped("fTwipsPerPixelX", Module2,
                   [] { return twipsPerPixel(platform::primaryScreenMetrics().dpiX); });
}

float fTwipsPerPixelY() {
    return trapped("fTwipsPerPixelY", Module2,
                   [] { return twipsPerPixel(platform::primaryScreenMetrics().dpiY); });
}

void determineScreenDimensions() {
    trappedVoid("determineScreenDimensions", Module1, [] {
        Globals &globals = g();
        // Halves go to the even neighbour: 7.5 twips per pixel at 192 dpi gives 8.
        globals.twipsPerPixelX = static_cast<int>(std::nearbyint(fTwipsPerPixelX()));
        globals.twipsPerPixelY = static_cast<int>(std::nearbyint(fTwipsPerPixelY()));
        MenuForm::instance();
        const platform::ScreenMetrics screen = platform::primaryScreenMetrics();
        globals.screenHeightPx = screen.heightPx;
        globals.screenWidthPx = screen.widthPx;
        globals.screenHeightTwips = checkedProduct(globals.screenHeightPx, globals.twipsPerPixelY);
        globals.screenWidthTwips = checkedProduct(globals.screenWidthPx, globals.twipsPerPixelX);
        globals.oldScreenHeightPx = globals.screenHeightPx;
        globals.oldScreenWidthPx = globals.screenWidthPx;
    });
}

void adjustMainControls() {
    trappedVoid("adjustMainControls", modMain, [] {
        validateInputs();
        CwPlanet &planet = requirePlanetWidget();
        planet.setZoom(numericValue(setting("gaugeSize")) / 100.0);

        const QString &direction = setting("scrollWheelDirection");
        if (direction == QLatin1String("0"))
            planet.setZoomDirection(QStringLiteral("up"));
        else if (direction == QLatin1String("1"))
            planet.setZoomDirection(QStringLiteral("down"));
        else
            planet.setZoomDirection(direction);

        if (!planet.Hidden()) {
            planet.setOpacity(numericValue(setting("opacity")) / 100.0);
            planet.Widget()->refresh();
        }

        MenuForm &menu = MenuForm::instance();
        const bool functionsOn = setting("gaugeFunctions") == QLatin1String("1");
        menu.mnuSwitchOff->setChecked(!functionsOn);
        menu.mnuTurnFunctionsOn->setChecked(functionsOn);

        if (setting("debug") == QLatin1String("1") && !setting("defaultEditor").isEmpty()) {
            menu.mnuEditWidget->setText(QStringLiteral("Edit Widget using ") + setting("defaultEditor"));
            menu.mnuEditWidget->setVisible(true);
        } else {
            menu.mnuEditWidget->setVisible(false);
        }

        const bool unlocked = setting("preventDragging") == QLatin1String("0");
        menu.mnuLockWidget->setChecked(!unlocked);
        planet.setLocked(!unlocked);

        requirePlanetForm().setTaskbarButton(setting("showTaskbar") != QLatin1String("0"));
        setWindowZordering();
        setMainTooltips();
        setHidingTime();
        if (g().hidingMinutes > 0)
            menu.mnuHideWidget->setText(QStringLiteral("Hide Widget for %1 min.").arg(g().hidingMinutes));
    });
}

void setWindowZordering() {
    trappedVoid("setWindowZordering", modMain, [] {
        const double level = numericValue(setting("windowLevel"));
        rt::WidgetForm &form = requirePlanetForm();
        // Level 1 is the plain level: unlike the window system's "top" it also drops an earlier on-top
        // state, so choosing "normal" after "on top" takes effect without a restart.
        if (level == 0)
            form.setLevel(rt::WidgetForm::Level::Bottom);
        else if (level == 1)
            form.setLevel(rt::WidgetForm::Level::Normal);
        else if (level == 2)
            form.setLevel(rt::WidgetForm::Level::Top);
    });
}

void setHidingTime() {
    const QString &value = setting("hidingTime");
    static const struct {
        const char *text;
        int minutes;
    } kTimes[] = {{"0", 1}, {"1", 5}, {"2", 10}, {"3", 20}, {"4", 30}, {"5", 60}};
    for (const auto &time : kTimes)
        if (value == QLatin1String(time.text)) g().hidingMinutes = time.minutes;
}

void mainScreen() {
    trappedVoid("mainScreen", Module1, [] {
        Globals &globals = g();
        rt::WidgetForm &form = requirePlanetForm();
        CwPlanet &planet = requirePlanetWidget();
        const QString previous = globals.screenOrientation;
        globals.screenOrientation = globals.screenWidthPx > globals.screenHeightPx
                                        ? QStringLiteral("landscape")
                                        : QStringLiteral("portrait");
        bool hideForOrientation = false;
        if (globals.screenOrientation == QLatin1String("landscape")) {
            if (setting("widgetLandscape") == QLatin1String("1") && !setting("landscapeHoffset").isEmpty()) {
                form.setLeft(numericValue(setting("landscapeHoffset")));
                form.setTop(numericValue(setting("landscapeYoffset")));
            }
            hideForOrientation = setting("aspectHidden") == QLatin1String("2");
        } else {
            if (setting("widgetPortrait") == QLatin1String("1")) {
                form.setLeft(numericValue(setting("portraitHoffset")));
                form.setTop(numericValue(setting("portraitYoffset")));
            }
            hideForOrientation = setting("aspectHidden") == QLatin1String("1");
        }
        if (hideForOrientation) {
            planet.setOpacity(0);
        } else if (!previous.isEmpty() && previous != globals.screenOrientation && !planet.Hidden() &&
                   (setting("aspectHidden") == QLatin1String("1") ||
                    setting("aspectHidden") == QLatin1String("2"))) {
            // Turned away from the orientation it hides in: show it again, unless a timed hide is on.
            planet.setOpacity(numericValue(setting("opacity")) / 100.0);
            planet.Widget()->refresh();
        }
        if (form.left() < 0) form.setLeft(10);
        if (form.top() < 0) form.setTop(0);
        if (form.left() > globals.screenWidthPx - 50)
            form.setLeft(static_cast<float>(globals.screenWidthPx - 150));
        if (form.top() > globals.screenHeightPx - 50)
            form.setTop(static_cast<float>(globals.screenHeightPx - 150));
    });
}

}  // namespace veyra
