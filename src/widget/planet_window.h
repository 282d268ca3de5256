#pragma once
// Owner of the two widget windows and what they carry: the planet window with its drag, double-click
// and key handling and the planet widget, and the hidden about window with its overlay.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/runtime/widget_form.h"

namespace veyra::platform {
class CompositingWatch;
struct ScreenMeasure;
}  // namespace veyra::platform

namespace veyra {

class AboutOverlay;
class PlanetWidget;
class Settings;
class WidgetState;

struct HeldKeys {
    bool shiftPressed = false;
    bool ctrlPressed = false;
};

class PlanetWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlanetFormSize = 1200;
    static constexpr int kAboutFormWidth = 350;
    static constexpr int kAboutFormHeight = 675;

    // preferencesOpen tells whether the preferences window is open: a drag ended while it is keeps the
    // stored position as it is. The about window is centred on the screen as measured; both windows
    // follow the compositing watch.
    PlanetWindow(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen,
                 platform::CompositingWatch &compositing, std::function<bool()> preferencesOpen);
    ~PlanetWindow() override;

    WidgetState &state() const { return m_state; }
    // Nothing until the windows are made; nothing again once they are unloaded.
    PlanetWidget *planet() const;
    AboutOverlay *about() const;
    // The planet widget and the planet form, or the "object not set" failure.
    PlanetWidget &requirePlanet() const;
    rt::WidgetForm &requirePlanetForm() const;

    rt::WidgetForm *planetForm() const { return m_planetForm; }
    void setPlanetForm(rt::WidgetForm *form) { m_planetForm = form; }
    rt::WidgetForm *aboutForm() const { return m_aboutForm; }
    void setAboutForm(rt::WidgetForm *form) { m_aboutForm = form; }

    // Makes the planet and about forms; the planet form is shown by showAtSavedPosition.
    void initForms(QPoint topLeft, const QString &caption);

    void onDoubleClick();
    // at: the pointer in form pixels.
    void onMouseMove(Qt::MouseButtons buttons, QPointF at);
    void onMouseUp();
    void onKeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers);

    // Puts the planet window on the level of the widget state.
    void applyLevel();
    // The widget state takes the level of the windowLevel setting, and the window with it.
    void applyLevelSetting();
    // Fades the about overlay in at the centre of the screen.
    void showAbout();
    // Made at start-up: the planet window at the top left of the display, then at the stored position.
    void createWindows();
    void showAtSavedPosition();
    // Forgets the windows and their widgets; the windows close themselves.
    void unloadWindows();

    // Shift or Ctrl as the keys left them: a Shift makes the next double-click open the file.
    HeldKeys &heldKeys() { return m_heldKeys; }

    float grabX() const { return m_grabX; }
    float grabY() const { return m_grabY; }

Q_SIGNALS:
    void reloadRequested();
    void contextMenuRequested();

private:
    WidgetState &m_state;
    Settings &m_settings;
    const platform::ScreenMeasure &m_screen;
    platform::CompositingWatch &m_compositing;
    std::function<bool()> m_preferencesOpen;
    QPointer<PlanetWidget> m_planet;
    QPointer<AboutOverlay> m_about;
    QPointer<rt::WidgetForm> m_planetForm;
    QPointer<rt::WidgetForm> m_aboutForm;
    float m_grabX = 0;
    float m_grabY = 0;
    HeldKeys m_heldKeys;
};

// The double-click command with "%userprofile%" and "%systemroot%" (exact lower case) expanded.
QString expandDoubleClickCommand(const QString &command);

// The planet window's keys: F5 asks for a reload; Shift and Ctrl are remembered for the double-click.
// Returns whether the key asks for a reload.
bool handleKeyPress(HeldKeys &held, Qt::Key key, Qt::KeyboardModifiers modifiers);

}  // namespace veyra
