#include "prefs/prefs_geometry.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

#include "settings/program_state.h"

namespace veyra::prefs {

namespace {

constexpr const char *kTwips = "twips";
constexpr const char *kDesigned = "designed";

double twipsPerPixel(int measured) {
    return measured > 0 ? measured : 15.0;
}

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

TwipsScale twipsScale() {
    const ProgramState &state = programState();
    return {twipsPerPixel(state.twipsPerPixelX), twipsPerPixel(state.twipsPerPixelY)};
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
    setTwipsOf(widget, toTwips(pixels));
}

QRect twipsOf(const QWidget *widget) {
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
    if (!designed.isValid()) return widget->geometry();
    return toPixels(designed.toRect());
}

}  // namespace veyra::prefs
