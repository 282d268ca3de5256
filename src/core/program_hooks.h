#pragma once
// What a feature asks of the program as a whole, or of another feature. The app fills these in at
// start-up; the features call them instead of including what lies above them or beside them. A hook
// that was never filled in fails like any other call, inside the trap of the handler that made it.
#include <QString>
#include <functional>

namespace veyra {

struct ProgramHooks {
    std::function<void()> reload;            // F5 and "Reload Widget (F5)"
    std::function<void()> closeWidget;       // "Close Widget"
    std::function<void()> openPreferences;   // "Widget Preferences"
    std::function<bool()> preferencesOpen;   // the preferences window is shown
    std::function<void()> applySettings;     // the settings variables, applied to the widget and menu
    std::function<void()> applyWindowLevel;  // the planet window put on its level
    std::function<void()> openContextMenu;   // right-click on the planet
    std::function<void()> showAbout;         // the about overlay fades in
    std::function<void(bool)> lockWidget;    // the planet stops (or starts) following drags
    std::function<void()> hideWidget;        // the planet hides until the hiding time is over
    std::function<void(const QString &)> setWidgetHoverText;  // the planet's tooltip; empty for none
};

ProgramHooks &programHooks();

}  // namespace veyra
