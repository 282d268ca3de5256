/*
 * Converts the preferences window's twips layout to pixels and back. The scale is the screen's
 * twips per pixel divided by the current layout growth, both kept in file-level state shared by
 * every caller. setScreenTwipsPerPixel and setLayoutGrowth set that state, growthForFont derives a
 * growth from a font, and replaceAll places every widget again after a change. Each widget carries
 * its twips in a dynamic property written by place, placeInPixels or setTwipsOf, and may carry its
 * table twips in a second property read by designedPixels and designedTwips. The screen
 * conversions use the measured scale alone and ignore growth.
 */
#include "prefs/prefs_geometry.h"

#include <QFontMetricsF>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace veyra::prefs {

namespace {

// Names of the dynamic properties that hold a widget's placed rectangle and its designed
// rectangle.
constexpr const char *kTwips = "twips";
constexpr const char *kDesigned = "designed";

double twipsPerPixel(int measured) {
    // Zero or a negative measure counts as 15, the measure at 96 dots per inch (1440 / 96).
    return measured > 0 ? measured : 15.0;
}

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// The designed 8-point face, as a dialog measures its font: the height of a line and the average width
// of the letters A-Z and a-z, in pixels at 96 dots per inch. The table's twips were laid out for it.
constexpr double kDesignedLineHeight = 13.0;
constexpr double kDesignedLetterWidth = 6.2;
constexpr double kDesignedDpi = 96.0;

// Layout growth and the measured screen scale, shared by every caller; 0 means not yet measured.
double growthNow = 1.0;
int screenTwipsPerPixelX = 0;
int screenTwipsPerPixelY = 0;

}  // namespace

TwipsScale twipsScale() {
    // Growth shrinks the twips per pixel: at 15 with growth 1.5 the scale is 10, so 1500 twips
    // become 150 pixels instead of 100.
    return {twipsPerPixel(screenTwipsPerPixelX) / growthNow, twipsPerPixel(screenTwipsPerPixelY) / growthNow};
}

void setScreenTwipsPerPixel(int x, int y) {
    screenTwipsPerPixelX = x;
    screenTwipsPerPixelY = y;
}

double layoutGrowth() {
    return growthNow;
}

void setLayoutGrowth(double growth) {
    // An infinite or NaN growth gives 1, and anything below 1 is raised to 1.
    growthNow = std::isfinite(growth) ? qMax(1.0, growth) : 1.0;
}

double growthForFont(const QFont &font) {
    const QFontMetricsF chosen(font);
    // The metrics come in the screen's pixels, and a screen of more dots per inch has its larger fonts
    // in fewer twips per pixel already.
    const double perInch = 1440.0 / kDesignedDpi / twipsPerPixel(screenTwipsPerPixelY);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // For example, a 16-pixel line at 15 twips per pixel gives 16 / 13, about 1.23.
    const double down = chosen.height() / (kDesignedLineHeight * perInch);
    const double across =
        chosen.horizontalAdvance(letters) / letters.size() / (kDesignedLetterWidth * perInch);
    // Metrics differ by a hair between renderings: a font within 2 % of the designed one keeps the
    // designed layout exactly.
    const double growth = qMax(down, across);
    // For example, a 13.2-pixel line gives about 1.015, below the threshold, so the growth stays
    // 1.
    return std::isfinite(growth) && growth >= 1.02 ? growth : 1.0;
}

int screenTwipsX(int pixels) {
    return rounded(pixels * twipsPerPixel(screenTwipsPerPixelX));
}
int screenTwipsY(int pixels) {
    return rounded(pixels * twipsPerPixel(screenTwipsPerPixelY));
}
int screenPixelsX(int twips) {
    return rounded(twips / twipsPerPixel(screenTwipsPerPixelX));
}
int screenPixelsY(int twips) {
    return rounded(twips / twipsPerPixel(screenTwipsPerPixelY));
}

void replaceAll(QWidget &window) {
    // Only widgets placed in twips that belong to this window itself are moved; children of
    // another top-level window keep their place.
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (isPlaced(widget) && widget->window() == &window) widget->setGeometry(toPixels(twipsOf(widget)));
    if (!isPlaced(&window)) return;
    // Only the size of the window's twips is used; a fixed-size window is fixed again at the new
    // size, and a resizable one is only resized.
    const QRect client = toPixels(twipsOf(&window));
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(client.size());
    else
        window.resize(client.size());
}

int toPixelsX(int twips) {
    return rounded(twips / twipsScale().x);
}
int toPixelsY(int twips) {
    return rounded(twips / twipsScale().y);
}
int toTwipsX(int pixels) {
    return rounded(pixels * twipsScale().x);
}
int toTwipsY(int pixels) {
    return rounded(pixels * twipsScale().y);
}

// Width and height are converted on their own, so the right edge can land a pixel away from where
// converting the right twips would put it.
QRect toPixels(const QRect &twips) {
    return {toPixelsX(twips.left()), toPixelsY(twips.top()), toPixelsX(twips.width()),
            toPixelsY(twips.height())};
}

QRect toTwips(const QRect &pixels) {
    return {toTwipsX(pixels.x()), toTwipsY(pixels.y()), toTwipsX(pixels.width()), toTwipsY(pixels.height())};
}

void place(QWidget *widget, const QRect &twips) {
    setTwipsOf(widget, twips);
    widget->setGeometry(toPixels(twips));
}

void place(QWidget *widget, int left, int top, int width, int height) {
    place(widget, QRect(left, top, width, height));
}

void placeInPixels(QWidget *widget, const QRect &pixels) {
    widget->setGeometry(pixels);
    // The twips come from the pixels already given: at 15 twips per pixel, 7 pixels record 105
    // twips.
    setTwipsOf(widget, toTwips(pixels));
}

QRect twipsOf(const QWidget *widget) {
    // A widget that was never placed gives an empty rectangle.
    return widget->property(kTwips).toRect();
}

bool isPlaced(const QWidget *widget) {
    return widget->property(kTwips).isValid();
}

void setTwipsOf(QWidget *widget, const QRect &twips) {
    widget->setProperty(kTwips, twips);
}

void setTop(QWidget *widget, int top) {
    const QRect r = twipsOf(widget);
    // This goes through place, so the pixels follow at once.
    place(widget, r.left(), top, r.width(), r.height());
}

void setLeft(QWidget *widget, int left) {
    const QRect r = twipsOf(widget);
    place(widget, left, r.top(), r.width(), r.height());
}

void setDesigned(QWidget *widget, const QRect &twips) {
    widget->setProperty(kDesigned, twips);
}

QRect designedPixels(const QWidget *widget) {
    const QVariant designed = widget->property(kDesigned);
    // With nothing designed recorded, the present pixels are returned as they stand, with no
    // conversion.
    if (!designed.isValid()) return widget->geometry();
    return toPixels(designed.toRect());
}

QRect designedTwips(const QWidget *widget) {
    const QVariant designed = widget->property(kDesigned);
    return designed.isValid() ? designed.toRect() : twipsOf(widget);
}

}  // namespace veyra::prefs
