#include "platform/runtime/paint_context.h"

#include <QPaintEngine>
#include <QtMath>

#include "platform/runtime/image_list.h"

namespace veyra::rt {

PaintContext::PaintContext(QPainter &painter, ImageList &images, QRegion &footprint, QRect &bounds)
    : m_painter(&painter),
      m_images(images),
      m_footprint(&footprint),
      m_bounds(bounds),
      m_base(painter.transform()) {
    m_transform = m_base;
}

PaintContext::PaintContext(const QTransform &base, ImageList &images, QRect &bounds)
    : m_images(images), m_bounds(bounds), m_base(base) {
    m_transform = m_base;
}

void PaintContext::setTranslation(double x, double y) {
    m_transform = QTransform::fromTranslate(x, y) * m_base;
}

void PaintContext::scaleDrawings(double sx, double sy) {
    m_transform = QTransform::fromScale(sx, sy) * m_transform;
}

void PaintContext::save() {
    m_saved.append(m_transform);
}

void PaintContext::restore() {
    if (!m_saved.isEmpty()) m_transform = m_saved.takeLast();
}

void PaintContext::renderSurfaceContent(const QString &key, double x, double y, double w, double h,
                                        int /*filter*/, double alpha) {
    alpha = qBound(0.0, alpha, 1.0);
    const QSize own = m_images.imageSize(key);
    if (own.isEmpty() || alpha <= 0.0) return;
    const QRectF units(x, y, w > 0 ? w : own.width(), h > 0 ? h : own.height());
    // Device pixels: the picture is scaled once to its on-screen size and then blitted untransformed,
    // so a repaint at an unchanged size costs one blit and the edges stay smooth.
    const QRectF device = m_transform.mapRect(units);
    const QRect target(qRound(device.left()), qRound(device.top()), qMax(1, qRound(device.width())),
                       qMax(1, qRound(device.height())));
    m_bounds |= target;
    if (!m_painter) return;
    // Scaled to device pixels, so that a screen of two pixels a point gets a copy of twice the size
    // rather than the one-pixel copy blown up.
    // The device painted into, which for QWidget::render() is the target image rather than the widget.
    const QPaintEngine *engine = m_painter->paintEngine();
    const QPaintDevice *into = engine && engine->paintDevice() ? engine->paintDevice() : m_painter->device();
    const qreal ratio = into ? into->devicePixelRatio() : 1.0;
    const QSize pixels = ratio == 1.0 ? target.size()
                                      : QSize(qMax(1, qRound(device.width() * ratio)),
                                              qMax(1, qRound(device.height() * ratio)));
    const QImage &picture = m_images.scaled(key, pixels, ratio);
    m_painter->save();
    m_painter->resetTransform();
    m_painter->setOpacity(alpha);
    // The picture comes scaled to these very pixels and is copied one to one. With the smooth hint on,
    // Qt's raster engine would leave its plain copy for the filtering path, at twice the cost or more.
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->drawImage(target.topLeft(), picture);
    m_painter->restore();
    *m_footprint += m_images.opaqueRegion(key, pixels, ratio).translated(target.topLeft());
}

void PaintContext::selectFont(const QFont &font, const QColor &colour) {
    m_font = font;
    m_colour = colour;
}

void PaintContext::drawText(double x, double y, double w, double h, const QString &text,
                            Qt::Alignment alignment, double alpha) {
    alpha = qBound(0.0, alpha, 1.0);
    if (alpha <= 0.0 || text.isEmpty()) return;
    m_bounds |= m_transform.mapRect(QRectF(x, y, w, h)).toAlignedRect();
    if (!m_painter) return;
    if (!(alignment & Qt::AlignHorizontal_Mask)) alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignTop;
    const int flags = Qt::TextSingleLine | int(alignment);
    m_painter->save();
    m_painter->setTransform(m_transform);
    m_painter->setOpacity(alpha);
    m_painter->setFont(m_font);
    m_painter->setPen(m_colour);
    m_painter->setRenderHint(QPainter::TextAntialiasing);
    m_painter->drawText(QRectF(x, y, w, h), flags, text);
    m_painter->restore();
}

}  // namespace veyra::rt
