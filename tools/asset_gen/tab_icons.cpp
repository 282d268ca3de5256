/*
 * Draws the settings-tab pictures. renderTabIcon fills an opaque square with the shade's window
 * colour and, when clicked, draws a sunken tile and shifts the glyph. It then scales the painter
 * so one glyph helper, chosen by the stem, draws in a unit square. The glyph helpers fill with the
 * brush renderTabIcon has already set. Holes are made either with odd-even fill or by painting the
 * tile colour, because the image has no alpha. Any stem not matched falls through to the info
 * glyph.
 */
#include "tab_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "picture_kit.h"

namespace veyra::assets {
namespace {

// The window's own background for each shade, so the pictures sit seamlessly on it.
QColor shadeBackground(const QString &shade) {
    // Any shade other than "dark" gets the light background.
    return shade == QStringLiteral("dark") ? QColor(212, 208, 199) : QColor(240, 240, 240);
}

QColor glyphColour(const QString &shade, bool clicked) {
    // A clicked icon uses the same blue in both shades.
    if (clicked) return QColor(0x1f, 0x5f, 0xbf);
    return shade == QStringLiteral("dark") ? QColor(0x2b, 0x35, 0x45) : QColor(0x3a, 0x55, 0x80);
}

void drawGear(QPainter &p) {
    QPainterPath gear;
    constexpr int teeth = 8;
    // Even steps sit on the tooth tips at radius 0.40 and odd steps in the gaps at 0.31. Each step
    // is a flat edge spanning ±π/16 around its angle, and lineTo joins adjacent edges with the
    // radial flanks.
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = i * std::numbers::pi / teeth;
        const double radius = (i % 2 == 0) ? 0.40 : 0.31;
        const double half = std::numbers::pi / teeth / 2.0;
        const QPointF a(0.5 + radius * std::cos(angle - half), 0.5 + radius * std::sin(angle - half));
        const QPointF b(0.5 + radius * std::cos(angle + half), 0.5 + radius * std::sin(angle + half));
        if (i == 0)
            gear.moveTo(a);
        else
            gear.lineTo(a);
        gear.lineTo(b);
    }
    gear.closeSubpath();
    gear.addEllipse(QPointF(0.5, 0.5), 0.12, 0.12);
    // Odd-even fill turns the inner circle into a hole without needing the background colour.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.drawPath(gear);
}

void drawSliders(QPainter &p, const QColor &colour) {
    // These are the knob x positions; the rails sit at y 0.26, 0.50 and 0.74.
    const double knobs[] = {0.35, 0.65, 0.45};
    for (int i = 0; i < 3; ++i) {
        const double y = 0.26 + i * 0.24;
        p.setPen(QPen(colour, 0.06, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.14, y), QPointF(0.86, y));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(knobs[i], y), 0.09, 0.09);
    }
}

void drawLetters(QPainter &p) {
    // The text is laid out at a fixed 100 px and then mapped into the unit square, so only the
    // outline's proportions matter.
    QFont font = serifFont(100);
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Aa"));
    const QRectF box = text.boundingRect();
    // The longer side of the bounds becomes 0.74 units. The transform acts in reverse order of the
    // calls: it moves the box centre to the origin, scales, then moves it to (0.5, 0.5).
    const double scale = 0.74 / std::max(box.width(), box.height());
    QTransform fit;
    fit.translate(0.5, 0.5);
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    p.setPen(Qt::NoPen);
    p.drawPath(fit.map(text));
}

void drawSpeaker(QPainter &p, const QColor &colour) {
    QPainterPath body;
    body.moveTo(0.14, 0.40);
    body.lineTo(0.28, 0.40);
    body.lineTo(0.46, 0.24);
    body.lineTo(0.46, 0.76);
    body.lineTo(0.28, 0.60);
    body.lineTo(0.14, 0.60);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.drawPath(body);
    p.setPen(QPen(colour, 0.055, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two arcs centred on the cone mouth (0.46, 0.5), each spanning ±45 degrees about the
    // rightward axis; Qt takes arc angles in sixteenths of a degree.
    for (double r : {0.14, 0.26}) p.drawArc(QRectF(0.46 - r, 0.5 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
}

void drawPin(QPainter &p, const QColor &background) {
    QPainterPath pin;
    pin.moveTo(0.5, 0.88);
    pin.cubicTo(0.36, 0.66, 0.22, 0.52, 0.22, 0.38);
    // Starting at 180 degrees with a -180 sweep goes from the circle's left point over the top to
    // its right point, joining the two curves that meet at the tip (0.5, 0.88).
    pin.arcTo(QRectF(0.22, 0.10, 0.56, 0.56), 180, -180);
    pin.cubicTo(0.78, 0.52, 0.64, 0.66, 0.5, 0.88);
    p.setPen(Qt::NoPen);
    p.drawPath(pin);
    // The hole is painted rather than cut, so it takes the tile colour the caller passes.
    p.setBrush(background);
    p.drawEllipse(QPointF(0.5, 0.38), 0.10, 0.10);
}

void drawBrackets(QPainter &p, const QColor &colour) {
    p.setPen(QPen(colour, 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(0.32, 0.28), QPointF(0.12, 0.5), QPointF(0.32, 0.72)}));
    p.drawPolyline(QPolygonF({QPointF(0.68, 0.28), QPointF(0.88, 0.5), QPointF(0.68, 0.72)}));
    p.drawLine(QPointF(0.57, 0.22), QPointF(0.43, 0.78));
}

void drawWindow(QPainter &p, const QColor &colour) {
    p.setPen(QPen(colour, 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.14, 0.2, 0.72, 0.6), 0.06, 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The filled band, 0.14 units high, forms the title bar over the top of the outlined frame.
    p.drawRect(QRectF(0.14, 0.2, 0.72, 0.14));
}

void drawInfo(QPainter &p, const QColor &colour, const QColor &background) {
    p.setPen(Qt::NoPen);
    // The disc takes the glyph colour; the dot and stem of the "i" are then painted in the tile
    // colour.
    p.drawEllipse(QPointF(0.5, 0.5), 0.36, 0.36);
    p.setBrush(background);
    p.drawEllipse(QPointF(0.5, 0.31), 0.055, 0.055);
    p.drawRoundedRect(QRectF(0.45, 0.42, 0.10, 0.30), 0.03, 0.03);
    p.setBrush(colour);
}

}  // namespace

QStringList tabIconStems() {
    return {QStringLiteral("general"), QStringLiteral("config"),   QStringLiteral("font"),
            QStringLiteral("sounds"),  QStringLiteral("position"), QStringLiteral("development"),
            QStringLiteral("windows"), QStringLiteral("about")};
}

QList<int> tabIconSizeClasses() {
    return {600, 730, 834, 940, 1010};
}

QImage renderTabIcon(const QString &stem, const QString &shade, int sizeClass, bool clicked, int scale) {
    // The size class is divided by 15, so 600 at scale 1 gives 40 px and 1010 at scale 2 gives
    // lround(134.67) = 135 px.
    const int pixels = static_cast<int>(std::lround(sizeClass * scale / 15.0));
    const QColor background = shadeBackground(shade);
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (clicked) {
        // Pressed: a sunken tile, the glyph nudged down and to the right.
        p.setPen(QPen(background.darker(135), 1.0 * scale));
        p.setBrush(background.darker(110));
        p.drawRoundedRect(QRectF(0.5 * scale, 0.5 * scale, pixels - 1.0 * scale, pixels - 1.0 * scale),
                          pixels * 0.12, pixels * 0.12);
        // This shift is applied before the unit-square scaling, so it stays in pixels: 2% of the
        // icon width.
        p.translate(pixels * 0.02, pixels * 0.02);
    }
    const QColor colour = glyphColour(shade, clicked);
    // Holes match the sunken tile, so cut-outs in the pin and info glyphs still look like holes
    // when clicked.
    const QColor hole = clicked ? background.darker(110) : background;
    // Glyphs are drawn in a unit square with a small margin.
    p.translate(pixels * 0.06, pixels * 0.06);
    // From here on, one unit is 88% of the icon, leaving a 6% margin on each side, and the pen
    // widths in the glyph helpers are in these units too.
    p.scale(pixels * 0.88, pixels * 0.88);
    p.setBrush(colour);
    if (stem == QStringLiteral("general"))
        drawGear(p);
    else if (stem == QStringLiteral("config"))
        drawSliders(p, colour);
    else if (stem == QStringLiteral("font"))
        drawLetters(p);
    else if (stem == QStringLiteral("sounds"))
        drawSpeaker(p, colour);
    else if (stem == QStringLiteral("position"))
        drawPin(p, hole);
    else if (stem == QStringLiteral("development"))
        drawBrackets(p, colour);
    else if (stem == QStringLiteral("windows"))
        drawWindow(p, colour);
    else
        drawInfo(p, colour, hole);
    // The painting is finished before the image is returned.
    p.end();
    return image;
}

}  // namespace veyra::assets
