#include "app/wiring.h"

#include "app/background_timers.h"
#include "app/lifecycle.h"
#include "app/placement.h"
#include "core/program_hooks.h"
#include "menu/context_menu.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "prefs/prefs_window.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/widget_objects.h"

namespace veyra {

void wireProgram() {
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
        BackgroundTimers::instance().revealTimer->setEnabled(true);
    };
    hooks.setWidgetHoverText = [](const QString &text) { requirePlanetWidget().widget()->setToolTip(text); };
}

}  // namespace veyra
