/*
 * Fills every program hook in one pass, so that features reach the widget, the menu, the
 * preferences window and the timers only through these hooks. Most hooks forward to a free
 * function or to the context menu's instance. The planet hooks call requirePlanetWidget or
 * requirePlanetForm each time they run, not once here, so they act on whichever planet exists at
 * that moment. Hiding the planet through its hook also enables the reveal timer.
 */
#include "app/wiring.h"

#include "app/background_timers.h"
#include "app/lifecycle.h"
#include "app/placement.h"
#include "core/program_hooks.h"
#include "menu/context_menu.h"
#include "menu/help_window.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "prefs/prefs_window.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/widget_objects.h"

namespace veyra {

void wireProgram() {
    // Installed before the hooks, so failures reported from here on go to message boxes instead of
    // the log.
    dialogs::showErrorsAsMessageBoxes();
    ProgramHooks &hooks = programHooks();
    hooks.reload = reloadWidget;
    hooks.closeWidget = closeWidget;
    hooks.openPreferences = openPreferences;
    hooks.preferencesOpen = PrefsWindow::isOpen;
    hooks.applySettings = adjustMainControls;
    hooks.applyWindowLevel = applyWindowLevel;
    hooks.openContextMenu = [] { ContextMenu::instance().popUpMenu(); };
    hooks.showAbout = showAboutOverlay;
    hooks.lockWidget = [](bool locked) { requirePlanetWidget().setLocked(locked); };
    hooks.hideWidget = [] {
        requirePlanetWidget().setHidden(true);
        // The hide and the start of the timer that ends it go together; enabling the timer is all
        // that later brings the planet back.
        BackgroundTimers::instance().revealTimer->setEnabled(true);
    };
    hooks.setWidgetHoverText = [](const QString &text) { requirePlanetWidget().widget()->setToolTip(text); };
    hooks.setPlanetZoom = [](double zoom) { requirePlanetWidget().setZoom(zoom); };
    hooks.setPlanetOpacity = [](double opacity) { requirePlanetWidget().setOpacity(opacity); };
    hooks.setZoomDirection = [](const QString &direction) {
        requirePlanetWidget().setZoomDirection(direction);
    };
    hooks.setPlanetHidden = [](bool hidden) { requirePlanetWidget().setHidden(hidden); };
    hooks.setRevealTimer = [](bool on) { BackgroundTimers::instance().revealTimer->setEnabled(on); };
    hooks.planetGeometry = [] {
        // The form's own size: its native window covers only what is drawn.
        const rt::WidgetForm &form = requirePlanetForm();
        // qRound makes whole pixels of the form's fractional size, e.g. a form of 120.5 by 80.4
        // gives a rectangle of 121 by 80 at the form's position.
        return QRect(form.pos(), QSize(qRound(form.formWidth()), qRound(form.formHeight())));
    };
    hooks.openHelpFile = openHelpFile;
    hooks.openLatestPage = [] { ContextMenu::instance().onLatest(); };
    hooks.openFacebookPage = [] { ContextMenu::instance().onFacebook(); };
}

}  // namespace veyra
