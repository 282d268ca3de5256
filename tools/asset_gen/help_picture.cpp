/*
 * Paints the one-page help. It lays down an opaque diagonal sky gradient, stars across the header,
 * and a small planet with a halo at the top right. Then come a title and subtitle, a rule, and the
 * seven gesture rows from kRows, each drawn by drawRow 46 pixels below the one before. A rounded
 * closing hint ends it. The picture is painted premultiplied and converted to straight ARGB32 at
 * the end.
 */
#include "help_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "picture_kit.h"
#include "planet_renderer.h"

namespace veyra::assets {
namespace {

// One row of help: the short gesture shown in a pill, its explanation, and the colour that tints
// the pill.
struct HelpRow {
    const char *gesture;
    const char *meaning;
    QColor accent;
};

const std::array<HelpRow, 7> kRows{{
    {"Drag", "Hold the left mouse button on the planet and drag it.", QColor(0x5b, 0x9c, 0xff)},
    {"Ctrl + wheel", "Hold Ctrl and turn the wheel over the planet to resize it.", QColor(0x4f, 0xc3, 0xa1)},
    {"Right-click", "The menu: preferences, help, lock, hide, reload and close.", QColor(0xb3, 0x8b, 0xff)},
    {"F5", "Reloads the widget.", QColor(0xff, 0xb8, 0x5c)},
    {"Double-click", "Runs the command set in the preferences.", QColor(0xff, 0x8a, 0x80)},
    {"Shift, double-click", "Press Shift, then double-click to open the configured file.",
     QColor(0xf4, 0x7f, 0xc1)},
    {"Lock / Hide", "Menu items: Lock pins the planet, Hide puts it away a while.", QColor(0x7f, 0xd0, 0xf4)},
}};

// The 30-pixel pill sits 8 pixels below top, centred in the 46-pixel row. It is filled with its
// accent at alpha 46 and outlined in the full accent. The explanation wraps between x 200 and 16
// pixels short of the right edge, a width of 465 pixels.
void drawRow(QPainter &painter, const HelpRow &row, double top) {
    const QRectF pill(24, top + 8, 160, 30);
    painter.setPen(Qt::NoPen);
    QColor fill = row.accent;
    fill.setAlpha(46);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 15, 15);
    painter.setPen(QPen(row.accent, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(pill, 15, 15);
    painter.setFont(sansFont(14, QFont::Bold));
    painter.setPen(row.accent.lighter(125));
    painter.drawText(pill, Qt::AlignCenter, QString::fromUtf8(row.gesture));

    painter.setFont(sansFont(14));
    painter.setPen(QColor(0xe2, 0xe8, 0xf6));
    painter.drawText(QRectF(200, top, kHelpWidth - 200 - 16, 46),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QString::fromUtf8(row.meaning));
}

}  // namespace

QImage renderHelpPicture() {
    // Not cleared first: the sky fill over image.rect() covers every pixel with opaque colour.
    QImage image(kHelpWidth, kHelpHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);

    QLinearGradient sky(0, 0, kHelpWidth * 0.3, kHelpHeight);
    sky.setColorAt(0.0, QColor(0x12, 0x1b, 0x33));
    sky.setColorAt(1.0, QColor(0x0b, 0x0f, 0x1f));
    painter.fillRect(image.rect(), sky);
    drawStars(painter, QRectF(0, 0, kHelpWidth, 120), 60, 0x4e1bu, {QRectF(20, 18, 380, 84)});

    const QPointF planetCentre(604, 70);
    QRadialGradient halo(planetCentre, 110);
    halo.setColorAt(0.0, QColor(90, 150, 255, 60));
    halo.setColorAt(1.0, QColor(90, 150, 255, 0));
    painter.fillRect(QRectF(480, 0, kHelpWidth - 480, 190), halo);
    // A 128-pixel planet offset by 64, so that its centre falls on planetCentre.
    painter.drawImage(QPointF(planetCentre.x() - 64, planetCentre.y() - 64), renderPlanet(128));

    painter.setPen(QColor(0xf4, 0xf6, 0xff));
    painter.setFont(sansFont(34, QFont::Bold));
    painter.drawText(QRectF(28, 22, 400, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veyra"));
    painter.setPen(QColor(0xa9, 0xc4, 0xff));
    painter.setFont(sansFont(17));
    painter.drawText(QRectF(30, 68, 440, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("One-page help: what the planet does"));

    painter.setPen(QPen(QColor(255, 255, 255, 36), 1.0));
    painter.drawLine(QPointF(28, 122), QPointF(kHelpWidth - 28, 122));

    // Seven rows starting at y 128 end at 128 + 7 × 46 = 450, clear of the footer at 460.
    double top = 128;
    for (const HelpRow &row : kRows) {
        drawRow(painter, row, top);
        top += 46;
    }

    // The closing hint, clear of the bottom rows the window crops.
    const QRectF footer(28, 460, kHelpWidth - 56, 38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5b, 0x9c, 0xff, 40));
    painter.drawRoundedRect(footer, 10, 10);
    painter.setPen(QColor(0xdd, 0xe8, 0xff));
    painter.setFont(sansFont(15, QFont::DemiBold));
    painter.drawText(footer, Qt::AlignCenter, QStringLiteral("Click this picture to close this window."));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace veyra::assets
