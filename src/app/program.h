#pragma once
// One run of the program between two reloads: it owns the widget's windows, the menu, the background
// timers and, while it exists, the preferences window, and it connects what each of them asks for to
// what answers it. A reload unloads it and makes a new one.
#include <QObject>
#include <QPointer>
#include <QRect>

#include "settings/widget_state.h"

namespace veyra::rt {
class WidgetForm;
}

namespace veyra {

class BackgroundTimers;
class ContextMenu;
class PlanetWidget;
class PlanetWindow;
class PrefsWindow;

class Program : public QObject {
    Q_OBJECT
public:
    Program();
    ~Program() override;

    WidgetState &state() { return m_state; }
    PlanetWindow &window() const { return *m_window; }
    ContextMenu &menu() const { return *m_menu; }
    BackgroundTimers &timers() const { return *m_timers; }
    // The planet widget and the planet form, or the "object not set" failure.
    PlanetWidget &requirePlanet() const;
    rt::WidgetForm &requirePlanetForm() const;
    // The planet form's place and its own size, in pixels.
    QRect planetGeometry() const;

    // The preferences window while it exists (from its first showing until it is closed), or nothing.
    PrefsWindow *prefsWindow() const;
    // Builds the preferences window hidden, unless it exists.
    PrefsWindow &loadPreferences();
    // "Widget Preferences": built if need be, placed and shown.
    void openPreferences();
    bool preferencesOpen() const;
    void unloadPreferences();

    // Unloads every window and stops every timer, as a reload or the end does.
    void unload();

private:
    void connectPreferences(PrefsWindow &window);
    void showFreshPreferences();

    WidgetState m_state;
    PlanetWindow *m_window = nullptr;
    ContextMenu *m_menu = nullptr;
    BackgroundTimers *m_timers = nullptr;
    QPointer<PrefsWindow> m_prefs;
};

// The program of the current run, or nothing before the first start and between an unload and the
// start that follows it.
Program *runningProgram();
// The current run's program, or the "object not set" failure.
Program &requireProgram();

}  // namespace veyra

namespace veyra {

// Makes the program of a new run (the previous one must have been ended).
Program &startNewProgram();
// Unloads the current run's program; it is destroyed once control is back in the event loop, since the
// handler that asked for this may be running inside one of its objects.
void endRunningProgram();

}  // namespace veyra
