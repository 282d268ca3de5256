#pragma once
// The preferences window without a mouse, and for screen readers: the keys that switch and choose tabs,
// open the popup menu and close the window, and a name for every control that a screen reader reads.
#include <QLabel>
#include <QPoint>
#include <QString>
#include <functional>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"

class QWidget;

namespace veyra {

// What a screen reader calls a control: its caption without access-key marks, the label beside a box,
// list or slider, or the caption of a tab for its frame and pictures. Empty for the frames that only
// hold controls.
QString accessibleNameOf(prefs::Ctl id);

// The window's labels: a class of their own, so that the roles given to the link and to the version's
// parts reach a screen reader ahead of those of every plain label.
class ReaderLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// Tells a screen reader that the tab whose frame this is is chosen now, or no longer.
void setTabChosen(QWidget *frame, bool chosen);

// What the window's own keys do.
struct WindowKeys {
    std::function<void(int step)> chooseNeighbourTab;  // 1 the next tab, -1 the one before, round the row
    std::function<void(QPoint global)> showPopupAt;
    std::function<void()> close;
};

// Gives the window the role of a dialog, the tabs that of page tabs, the source link that of a link and
// the version's parts one text; gives every control of window its accessible name (a long note that
// names none of them is a description) and the label beside it as its buddy, lets buttons
// take Enter as well as Space, and adds the window's keys: Ctrl+Tab and Ctrl+PageDown choose the next
// tab, Ctrl+Shift+Tab and Ctrl+PageUp the one before, the Menu key and Shift+F10 open the popup menu at
// the focus, Escape does what Close does. The tab row's own keys are the tab strip's.
void installKeyboardAccess(QWidget &window, const prefs::ControlWidgets &controls, const WindowKeys &keys);

}  // namespace veyra
