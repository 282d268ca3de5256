/*
 * Converts between QColor and 0x00BBGGRR integers and reads system colours from the application
 * palette. It also says whether the classic "windows" style draws the program.
 */
#include "platform/desktop_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace veyra::platform {

// Red goes in the low byte and blue in the third: pure red (255,0,0) gives 0xFF, and pure blue
// gives 0xFF0000.
int windowsColour(const QColor &colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QColor colourFromWindows(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int buttonFaceColour() {
    return windowsColour(QGuiApplication::palette().color(QPalette::Button));
}

int highlightColour() {
    return windowsColour(QGuiApplication::palette().color(QPalette::Highlight));
}

int buttonTextColour() {
    return windowsColour(QGuiApplication::palette().color(QPalette::ButtonText));
}

bool visualStylesActive() {
    // Without a QApplication there is no widget style, and visual styles count as active.
    const QStyle *style =
        qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    return !style || style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

}  // namespace veyra::platform
