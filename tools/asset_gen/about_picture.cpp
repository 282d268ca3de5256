/*
 * Paints the about overlay on a transparent premultiplied canvas. A rounded card is filled with a
 * night gradient and then used as the clip, so the stars, halo and planet stay inside its corners.
 * On top come the title, the tagline, the light plate the program later writes its version on, and
 * the footer lines. The clip is dropped only for the final border stroke, and the result is
 * converted to straight ARGB32.
 */
#include "about_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "picture_kit.h"
#include "planet_renderer.h"

namespace veyra::assets {

QImage renderAboutPicture() {
    QImage image(kAboutWidth, kAboutHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);

    // A rounded card of night sky; its corners stay transparent over the desktop.
    const QRectF card(0.5, 0.5, kAboutWidth - 1.0, kAboutHeight - 1.0);
    QPainterPath outline;
    outline.addRoundedRect(card, 22, 22);
    QLinearGradient sky(0, 0, 0, kAboutHeight);
    sky.setColorAt(0.0, QColor(0x0c, 0x17, 0x36));
    sky.setColorAt(0.55, QColor(0x11, 0x12, 0x33));
    sky.setColorAt(1.0, QColor(0x1a, 0x0d, 0x2e));
    painter.fillPath(outline, sky);
    painter.setClipPath(outline);
    // The rectangles passed match the title block, the footer band from y 570 down, and the
    // version plate grown by 4 pixels on each side.
    drawStars(painter, card, 110, 0xab07u,
              {QRectF(16, 20, 230, 150), QRectF(0, 570, kAboutWidth, 95),
               QRectF(kVersionPlate).adjusted(-4, -4, 4, 4)});

    // A soft glow behind the planet lifts it off the sky.
    const QPointF planetCentre(175, 372);
    QRadialGradient halo(planetCentre, 190);
    halo.setColorAt(0.0, QColor(90, 150, 255, 70));
    halo.setColorAt(1.0, QColor(90, 150, 255, 0));
    painter.fillRect(card, halo);
    const QImage planet = renderPlanet(300);
    painter.drawImage(QPointF(planetCentre.x() - 150, planetCentre.y() - 150), planet);

    // Name and tagline, left of the version plate.
    painter.setPen(QColor(0xf4, 0xf6, 0xff));
    painter.setFont(sansFont(62, QFont::Bold));
    painter.drawText(QRectF(24, 26, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veyra"));
    painter.setPen(QColor(0xa9, 0xc4, 0xff));
    painter.setFont(serifFont(17, true));
    painter.drawText(QRectF(27, 116, 165, 48), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("a desktop planet"));

    // The version plate: light and plain, for the black version text the program writes.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xee, 0xe4));
    painter.drawRoundedRect(QRectF(kVersionPlate), 7, 7);

    painter.setPen(QColor(255, 255, 255, 40));
    painter.drawLine(QPointF(40, 566), QPointF(kAboutWidth - 40, 566));
    painter.setFont(sansFont(13));
    painter.setPen(QColor(0xc8, 0xd0, 0xe8));
    painter.drawText(QRectF(0, 578, kAboutWidth, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Drawn in code. Free under the MIT licence."));
    painter.setPen(QColor(0x8a, 0x94, 0xb4));
    painter.drawText(QRectF(0, 600, kAboutWidth, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Made with Qt by the Veyra contributors"));
    painter.setFont(sansFont(12, QFont::DemiBold));
    painter.setPen(QColor(0x6f, 0xa8, 0xff));
    painter.drawText(QRectF(0, 634, kAboutWidth, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("click to close"));

    // Without the clip, the outer half of the border stroke, which lies just outside the card
    // path, is no longer cut away.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace veyra::assets
