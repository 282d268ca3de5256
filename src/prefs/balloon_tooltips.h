#pragma once
// The help balloons of the preferences window: one balloon at a time, for the control last hovered.
// Which control has which balloon under which setting is in the control table.
#include <QString>

#include "prefs/control_widgets.h"
#include "settings/setting_keys.h"

class QMouseEvent;
class QWidget;

namespace veyra {

namespace platform {
class BalloonTip;
}

// Builds the balloon for a control, or keeps the one it has when control, text and title are the
// same. A colour of -1 keeps the desktop's colour; colours are 0x00BBGGRR values. The text is wrapped
// at wrapWidth (formatTooltipText).
void createToolTip(QWidget *control, const QString &text, int icon, const QString &title, int foreColour,
                   int backColour, bool centred, bool balloon, int wrapWidth, int initialDelayMs,
                   int visibleTimeMs);
// The one balloon style every help balloon of the window uses: information icon, desktop colours,
// beside the pointer, lines of 50, after 0.6 s for 7.5 s.
void createHelpBalloon(QWidget *control, const QString &text, const QString &title);
// Takes the balloon down for good (the window's unload does this).
void destroyToolTip();
// The balloon window that exists now, if any.
platform::BalloonTip *currentBalloon();

// Whether a balloon governed by this setting shows, given the two tooltip switches.
bool balloonShows(Key setting, const QString &enableTooltips, const QString &enableBalloonTooltips);

// Whether a mouse move that reached control lies on the control itself rather than on one of its
// children: a move over a child that the child leaves unhandled passes up to its containers, and a
// container's hover handler is for its own bare area only.
bool pointerDirectlyOver(const QWidget *control, const QMouseEvent *event);

// The hover handler of a control with a help balloon: tests its switch as it is now and shows it.
void hoverHelpBalloon(QWidget *control, const prefs::Balloon &help);
// Hooks hoverHelpBalloon to the mouse moves of every control whose row has a help balloon; the hook
// belongs to owner.
void installHelpBalloons(const prefs::ControlWidgets &controls, QObject *owner);

}  // namespace veyra
