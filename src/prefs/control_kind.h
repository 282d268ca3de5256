#pragma once
// What kind of control a widget of the preferences window is, in the terms the window's font, theme and
// resizing rules are written in. Picture controls are labels that show a picture, named "img...".
#include <functional>

class QWidget;

namespace veyra {

enum class ControlKind {
    Button,
    CheckBox,
    OptionButton,
    ComboBox,
    TextBox,
    ListBox,
    Label,
    Frame,
    Image,
    Slider,
    Other
};

ControlKind controlKind(const QWidget *widget);

// Visits the controls under root, parents before their children, always in the same order. The parts a
// control is made of (a list's scroll bars, a text box's viewport) are not controls of the window and
// are not visited; containers of other kinds are looked into.
void forEachControl(QWidget *root, const std::function<void(QWidget *control, ControlKind kind)> &visit);

}  // namespace veyra
