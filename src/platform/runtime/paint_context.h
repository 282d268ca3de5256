#pragma once
// The drawing context a widget paints through: a transform relative to the widget, pictures from the
// image list and text in a box. It also collects the pixels painted visibly, which the form turns into
// the part of the window that takes mouse input.
#include <QFont>
#include <QPainter>
#include <QRegion>

namespace veyra::rt {

class ImageList;

class PaintContext {
public:
    // Paints through the painter, adding the visibly painted pixels to footprint and the rectangles
    // drawn into to bounds (form pixels).
    PaintContext(QPainter &painter, ImageList &images, QRegion &footprint, QRect &bounds);
    // Draws nothing: only works out where a paint would draw, into bounds. Cheap (no scaling).
    PaintContext(const QTransform &base, ImageList &images, QRect &bounds);
    // True for the second kind, which draws nothing.
    bool measuring() const { return m_painter == nullptr; }

    void setTranslation(double x, double y);
    void scaleDrawings(double sx, double sy);
    void save();
    void restore();

    // Paints a picture of the image list with its top-left corner at (x, y), w × h units (0 means the
    // picture's own size), with an alpha of 0..1. filter 1 asks for smooth scaling, which every picture
    // gets from the image list whatever it says.
    void renderSurfaceContent(const QString &key, double x, double y, double w = 0, double h = 0,
                              int filter = 1, double alpha = 1.0);

    void selectFont(const QFont &font, const QColor &colour);
    // One line of text in a box, placed by the alignment's horizontal and vertical parts (left and top
    // where a part is missing).
    void drawText(double x, double y, double w, double h, const QString &text, Qt::Alignment alignment,
                  double alpha);

private:
    QPainter *m_painter = nullptr;
    ImageList &m_images;
    QRegion *m_footprint = nullptr;
    QRect &m_bounds;
    QTransform m_base;
    QTransform m_transform;
    QList<QTransform> m_saved;
    QFont m_font;
    QColor m_colour = Qt::black;
};

}  // namespace veyra::rt
