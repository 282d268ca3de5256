#include "settings/widget_state.h"

#include "settings/setting_values.h"

namespace veyra {

WidgetState::WidgetState(Settings &settings) : m_settings(settings) {
    m_ignoresMouse = m_settings.ignoreMouse();
    connect(&m_settings, &Settings::changed, this, [this](Key key) { follow(key); });
}

void WidgetState::follow(Key key) {
    const Settings &stored = m_settings;
    switch (key) {
        case Key::planetSizePercent:
            setZoom(stored.planetSizePercent() / 100.0);
            break;
        case Key::wheelEnlargeDirection: {
            // The position of the item in the preferences' list; any other text is taken as it is.
            const QString &direction = stored.wheelEnlargeDirection();
            if (direction == QLatin1String("0"))
                setZoomDirection(QStringLiteral("up"));
            else if (direction == QLatin1String("1"))
                setZoomDirection(QStringLiteral("down"));
            else
                setZoomDirection(direction);
            break;
        }
        case Key::opacityPercent:
            // A hidden planet keeps painting at 0 and shows at the new opacity when the hide ends.
            if (!m_hidden) setOpacity(stored.opacityPercent() / 100.0);
            break;
        case Key::preventDragging:
            setLocked(stored.dragPrevented());
            break;
        case Key::windowLevel:
            applyLevelSetting();
            break;
        case Key::ignoreMouse:
            setIgnoresMouse(stored.ignoreMouse());
            break;
        default:
            break;
    }
}

void WidgetState::applyLevelSetting() {
    // An empty level is the normal one from the window's first showing, not "below" for the moment
    // until the settings are checked: the window manager may read the kind of window only then.
    const double level =
        m_settings.text(Key::windowLevel).trimmed().isEmpty() ? 1.0 : m_settings.windowLevel();
    // Level 1 is the plain level: unlike the window system's "top" it also drops an earlier on-top
    // state, so choosing "normal" after "on top" takes effect without a restart. Any other value
    // leaves the window where it is.
    if (level == 0)
        setLevel(Level::Bottom);
    else if (level == 1)
        setLevel(Level::Normal);
    else if (level == 2)
        setLevel(Level::Top);
}

void WidgetState::setZoom(double zoom) {
    // A value beyond a bound asks for a repaint even at that bound, as every new value does.
    if (zoom == m_zoom) return;
    m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
    Q_EMIT zoomChanged(m_zoom);
}

void WidgetState::setZoomDirection(const QString &direction) {
    if (direction == m_zoomDirection) return;
    m_zoomDirection = direction;
    Q_EMIT zoomDirectionChanged(m_zoomDirection);
}

void WidgetState::setOpacity(double opacity) {
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    Q_EMIT opacityChanged(m_opacity);
}

void WidgetState::setLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    Q_EMIT lockedChanged(m_locked);
}

void WidgetState::setHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    // The opacity's own signal repaints the planet; a hide that changes nothing seen paints nothing.
    setOpacity(hidden ? 0.0 : m_settings.opacityPercent() / 100.0);
    Q_EMIT hiddenChanged(m_hidden);
}

void WidgetState::setLevel(Level level) {
    m_level = level;
    Q_EMIT levelSet(m_level);
}

void WidgetState::setIgnoresMouse(bool ignores) {
    if (ignores == m_ignoresMouse) return;
    m_ignoresMouse = ignores;
    Q_EMIT ignoresMouseChanged(m_ignoresMouse);
}

}  // namespace veyra
