#pragma once
// What a feature asks of the program as a whole, or of another feature. The app fills these in at
// start-up; the features call them instead of including what lies above them or beside them. A hook
// that was never filled in fails like any other call, inside the trap of the handler that made it.
#include <QRect>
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

    // What the preferences window does to the planet at once, before any Save.
    std::function<void(double)> setPlanetZoom;              // 1.0 is the picture's own size
    std::function<void(double)> setPlanetOpacity;           // kept for the next repaint
    std::function<void(const QString &)> setZoomDirection;  // "up" or "down"
    std::function<void(bool)> setPlanetHidden;              // painted at opacity 0 while hidden
    std::function<void(bool)> setRevealTimer;               // the timer that ends a timed hide
    std::function<QRect()> planetGeometry;                  // the planet window, in pixels
    std::function<void()> openHelpFile;                     // as the menu's help item
    std::function<void()> openLatestPage;                   // as "Download Latest Version from Github"
    std::function<void()> openFacebookPage;                 // as "Chat about the widget on Facebook"
};

ProgramHooks &programHooks();

}  // namespace veyra
