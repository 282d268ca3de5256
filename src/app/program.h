#pragma once
// One run of the program between two reloads: it owns the widget's windows, the menu, the background
// timers, the screen as this run measured it, the compositing watch the windows follow and, while it
// exists, the preferences window, and it connects what each of them asks for to what answers it. A
// reload or a close is asked of its owner (the program host), which unloads it and makes a new one.
#include <QObject>
#include <QPointer>
#include <QRect>

#include "platform/screen_measure.h"
#include "platform/window_shape.h"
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
    // The settings are the host's, which outlive every run.
    explicit Program(Settings &settings);
    ~Program() override;

    Settings &settings() const { return m_settings; }
    WidgetState &state() { return m_state; }
    // The screen as this run measured it.
    platform::ScreenMeasure &screen() { return m_screen; }
    const platform::ScreenMeasure &screen() const { return m_screen; }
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

Q_SIGNALS:
    // The user asked for the widget to be built again (menu, F5), or closed.
    void reloadRequested();
    void closeRequested();

private:
    void connectPreferences(PrefsWindow &window);
    void showFreshPreferences();

    Settings &m_settings;
    WidgetState m_state;
    platform::ScreenMeasure m_screen;
    platform::CompositingWatch m_compositing;
    PlanetWindow *m_window = nullptr;
    ContextMenu *m_menu = nullptr;
    BackgroundTimers *m_timers = nullptr;
    QPointer<PrefsWindow> m_prefs;
};

}  // namespace veyra
