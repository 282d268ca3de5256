#pragma once
// The preferences window without a mouse, and for screen readers: the keys that switch and choose tabs,
// open the popup menu and close the window, the tab row as one stop of the focus chain, and a name for
// every control that a screen reader reads.
#include <QString>

#include "prefs/prefs_controls.h"

namespace veyra {

class PrefsWindow;

// What a screen reader calls a control: its caption without access-key marks, the label beside a box,
// list or slider, or the caption of a tab for its frame and pictures. Empty for the frames that only
// hold controls.
QString accessibleNameOf(prefs::Ctl id);

// Gives every control of window its accessible name, makes the tab row reachable and usable by keys
// (Tab reaches the chosen tab; Left and Right, Home and End move along the row; Space and Enter choose)
// and adds the window's keys: Ctrl+Tab and Ctrl+PageDown choose the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp the one before, the Menu key and Shift+F10 open the popup menu, Escape does what Close
// does. Buttons take Enter as well as Space.
void installKeyboardAccess(PrefsWindow &window);

// The tab whose frame is the tab row's stop in the focus chain: the one shown.
void setTabStop(PrefsWindow &window, prefs::Ctl tabFrame);

}  // namespace veyra
