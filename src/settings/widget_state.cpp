#include "settings/widget_state.h"

#include "settings/setting_values.h"

namespace veyra {

WidgetState::WidgetState() {
    // Whether the planet ignores the mouse is the setting's, wherever it is changed.
    m_ignoresMouse = settings().ignoreMouse();
    connect(&settings(), &Settings::changed, this, [this](Key key) {
        if (key == Key::ignoreMouse) setIgnoresMouse(settings().ignoreMouse());
    });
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
    setOpacity(hidden ? 0.0 : settings().opacity() / 100.0);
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
