#pragma once
// A widget on a widget form: a rectangle in form pixels that paints itself through a PaintContext and
// receives mouse-down and wheel events. Its owner connects to the signals.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <optional>

#include "platform/runtime/paint_context.h"

namespace veyra::rt {

class WidgetForm;

class WidgetBase : public QObject {
    Q_OBJECT
public:
    WidgetBase();

    // Asks for a repaint; the paint follows from the event loop.
    void refresh();
    // Where the widget's next paint draws, in its own pixels, for a widget that knows: the form then
    // sizes itself and picks what to repaint from it rather than from a measuring run of its paint handler,
    // so a refresh runs the paint handler once. Without it the form measures.
    void setDrawingArea(const std::optional<QRectF> &area) { m_drawingArea = area; }
    int refreshRequests() const { return m_refreshRequests; }

    WidgetForm *form() const;
    QString key() const { return m_key; }
    QRectF geometry() const { return m_geometry; }

    // Font and colours used for text.
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool on) { m_fontBold = on; }
    QColor foreColour() const { return m_foreColour; }
    void setForeColour(QColor colour) { m_foreColour = colour; }
    QColor borderColour() const { return m_borderColour; }
    void setBorderColour(QColor colour) { m_borderColour = colour; }
    bool receivesWheel() const { return m_receivesWheel; }
    void setReceivesWheel(bool on) { m_receivesWheel = on; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &text);

    // Prepares the context for text in this widget's font.
    void selectFontFace(PaintContext &paint) const;

Q_SIGNALS:
    // Draws the widget through paint: for a frame, and also (with a context that only measures) to work
    // out where the next frame will draw. Connected directly, as paint lives for the call only.
    void paint(veyra::rt::PaintContext &paint, double xAbs, double yAbs, double dxAligned, double dyAligned);
    // at: in the widget's own pixels.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at);
    // rotation: the wheel's angle in eighths of a degree; lineOffset: signed whole wheel lines, positive
    // when the wheel turns towards the user; global: the pointer on the screen.
    void mouseWheel(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int rotation, int lineOffset,
                    QPointF global);

private:
    friend class WidgetForm;
    QPointer<WidgetForm> m_form;
    QString m_key;
    QRectF m_geometry;
    int m_refreshRequests = 0;
    // Where the last paint drew, in form pixels.
    QRect m_paintedBounds;
    bool m_hasPainted = false;
    std::optional<QRectF> m_drawingArea;
    QString m_fontName;
    double m_fontSize = 8.0;
    bool m_fontBold = false;
    QColor m_foreColour = Qt::black;
    QColor m_borderColour = QColor(0x44, 0x44, 0x44);
    bool m_receivesWheel = true;
    QString m_toolTip;
};

}  // namespace veyra::rt
