#include "widget/wheel_zoom.h"

#include "core/error_report.h"
#include "platform/runtime/widget_base.h"
#include "settings/setting_values.h"
#include "settings/widget_state.h"

namespace veyra {

WheelZoom::WheelZoom(rt::WidgetBase &planetArea, WidgetState &state, QObject *parent)
    : QObject(parent), m_state(state) {
    planetArea.setReceivesWheel(true);
    connect(&planetArea, &rt::WidgetBase::mouseWheel, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int, int lines) {
                onWheel(buttons, modifiers, lines);
            });
}

void WheelZoom::onWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int lineOffset) {
    trappedVoid(procedures::cwPlanet::W_MouseWheel, [&] {
        if (m_state.ignoresMouse()) return;
        // Ctrl and nothing else of what the wheel reports with it: no Shift, no mouse button held.
        // Alt does not count.
        if (buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) return;
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != Qt::ControlModifier) return;
        const double step = m_state.zoomDirection() == QLatin1String("up") ? -kZoomStep : kZoomStep;
        const double zoom =
            qBound(WidgetState::kMinZoom, m_state.zoom() + lineOffset * step, WidgetState::kMaxZoom);
        // Kept in memory only: the preferences' Save writes it.
        m_state.settings().planetSizePercent(zoom * 100, ChangeOrigin::Wheel, Persist::AtSave);
    });
}

}  // namespace veyra
