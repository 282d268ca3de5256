#pragma once
// What the planet looks like and how it takes input right now: its zoom, wheel direction, opacity,
// lock, timed hide, window level and whether it ignores the mouse. It follows every change of the
// settings it is made from, wherever the change comes from (the file, the menu, a Save), and announces
// only what really changed, so each change paints the planet once. The planet and its window follow it
// through its signals. The wheel and the preferences window's previews change the settings, and the
// state follows them there; only a timed or orientation hide is set on the state itself.
#include <QObject>
#include <QString>

#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"

namespace veyra {

class WidgetState : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 1.2;

    using Level = rt::WidgetForm::Level;

    // Follows the settings from here on; start-up makes it before it reads the file.
    explicit WidgetState(Settings &settings);

    // The settings it follows, for the parts that show the state and also record it (the wheel).
    Settings &settings() const { return m_settings; }

    double zoom() const { return m_zoom; }
    // Kept within kMinZoom to kMaxZoom.
    void setZoom(double zoom);
    // The way the wheel grows the planet: with "up" a line towards the user shrinks it and a line away
    // grows it; with anything else a line towards the user grows it.
    const QString &zoomDirection() const { return m_zoomDirection; }
    void setZoomDirection(const QString &direction);
    // 0 to 1; what a timed hide or an orientation hide paints with is 0.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    // A timed hide: the planet paints at opacity 0 and shows again at the opacity setting's.
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    Level level() const { return m_level; }
    void setLevel(Level level);
    // Puts the window on the level the windowLevel setting names, again: that raises it. A value that
    // names no level leaves it where it is.
    void applyLevelSetting();
    // Follows the ignoreMouse setting.
    bool ignoresMouse() const { return m_ignoresMouse; }

Q_SIGNALS:
    void zoomChanged(double zoom);
    void zoomDirectionChanged(const QString &direction);
    void opacityChanged(double opacity);
    void lockedChanged(bool locked);
    void hiddenChanged(bool hidden);
    // Also sent when the level is set again unchanged: putting the window on its level again raises it.
    void levelSet(veyra::rt::WidgetForm::Level level);
    void ignoresMouseChanged(bool ignores);

private:
    Settings &m_settings;
    void setIgnoresMouse(bool ignores);
    void follow(Key key);

    double m_zoom = 0.1;
    QString m_zoomDirection;
    double m_opacity = 0.0;
    bool m_locked = false;
    bool m_hidden = false;
    Level m_level = Level::Normal;
    bool m_ignoresMouse = false;
};

}  // namespace veyra
