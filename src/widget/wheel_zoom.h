#pragma once
// Ctrl + wheel over the planet: each whole line of the wheel sets the planet's size one step larger or
// smaller in the settings. The size is not drawn from here: the widget state follows the setting and
// the planet follows the state, as for a size from anywhere else.
#include <QObject>

namespace veyra::rt {
class WidgetBase;
}  // namespace veyra::rt

namespace veyra {

class WidgetState;

class WheelZoom : public QObject {
    Q_OBJECT
public:
    static constexpr double kZoomStep = 0.02;

    // Takes the wheel over the planet's area.
    WheelZoom(rt::WidgetBase &planetArea, WidgetState &state, QObject *parent = nullptr);

    // lineOffset: signed whole wheel lines, positive when the wheel turns towards the user.
    void onWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int lineOffset);

private:
    WidgetState &m_state;
};

}  // namespace veyra
