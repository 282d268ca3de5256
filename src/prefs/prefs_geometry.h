#pragma once
// The preferences window's own unit. The control rows place every control in twips; this unit turns
// them into the window's pixels, and records on each widget the twips it was given so that later layout
// (a tab's buttons, captions fitted to a font, the rescaled layout of corner resizing) works in twips too.
// Every conversion between the two goes through twipsScale(), the one place a scale is decided.
#include <QPoint>
#include <QRect>

class QWidget;

namespace veyra::prefs {

// Twips per pixel of this window, across and down: the screen's measure today. A layout that grows
// with its font divides these by the font's factor here and nowhere else.
struct TwipsScale {
    double x = 15;
    double y = 15;
};
TwipsScale twipsScale();

int toPixelsX(int twips);
int toPixelsY(int twips);
int toTwipsX(int pixels);
int toTwipsY(int pixels);
QRect toPixels(const QRect &twips);
QRect toTwips(const QRect &pixels);

// Places a widget in twips inside its container and remembers them.
void place(QWidget *widget, const QRect &twips);
void place(QWidget *widget, int left, int top, int width, int height);
// Places a widget in pixels and remembers the twips they come to.
void placeInPixels(QWidget *widget, const QRect &pixels);
// The twips a widget was last placed at (the window's own: its client area).
QRect twipsOf(const QWidget *widget);
// Whether the widget was placed in twips (a control of the table, not a part of one).
bool isPlaced(const QWidget *widget);
void setTwipsOf(QWidget *widget, const QRect &twips);
void setTop(QWidget *widget, int top);
void setLeft(QWidget *widget, int left);

// What the table gave a control, before any caption was fitted to a font; nothing recorded gives its
// present place.
void setDesigned(QWidget *widget, const QRect &twips);
QRect designedPixels(const QWidget *widget);

}  // namespace veyra::prefs
