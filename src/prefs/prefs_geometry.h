#pragma once
// The preferences window's own unit. The control rows place every control in twips; this unit turns
// them into the window's pixels, and records on each widget the twips it was given so that later layout
// (a tab's buttons, captions fitted to a font, the rescaled layout of corner resizing) works in twips too.
// Every conversion between the two goes through twipsScale(), the one place a scale is decided.
#include <QPoint>
#include <QRect>

class QFont;

class QWidget;

namespace veyra::prefs {

// Twips per pixel of this window, across and down: the screen's measure today. A layout that grows
// with its font divides these by the font's factor here and nowhere else.
struct TwipsScale {
    double x = 15;
    double y = 15;
};
TwipsScale twipsScale();
// The screen's twips per pixel as measured, given by the window as it is made (the measure changes
// only at a start or a reload, which make the window anew). Nothing measured (0) counts as 15.
void setScreenTwipsPerPixel(int x, int y);

// How many times larger than designed the layout is drawn: 1 at the font it was designed for, more for a
// larger or wider one, so that text keeps its chosen size and still finds its room. Never less than 1.
double layoutGrowth();
void setLayoutGrowth(double growth);
// The growth a font asks for: its line height and average letter width against the designed face's at
// 8 points, the larger of the two, as dialog units grow with a dialog's font.
double growthForFont(const QFont &font);

// The window's place on the screen is in the screen's own twips, which no font changes.
int screenTwipsX(int pixels);
int screenTwipsY(int pixels);
int screenPixelsX(int twips);
int screenPixelsY(int twips);

// Every placed widget of the window again at its twips, after the growth changed; the window's own
// client area too.
void replaceAll(QWidget &window);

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
// The twips the table gave it; its present ones where nothing was recorded.
QRect designedTwips(const QWidget *widget);

}  // namespace veyra::prefs
