#include "widget/planet_widget.h"

#include <cmath>

#include "core/error_report.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/widget_base.h"
#include "settings/setting_values.h"

namespace veyra {

PlanetWidget::PlanetWidget(WidgetState &state) : m_state(state) {
    trappedVoid(procedures::cwPlanet::Class_Initialize, [this] {
        m_widget = new rt::WidgetBase();
        m_widget->setParent(this);
        m_widget->setBorderColour(QColor(0x44, 0x44, 0x44));
        connect(m_widget, &rt::WidgetBase::paint, this, &PlanetWidget::onPaint);
        connect(m_widget, &rt::WidgetBase::mouseDown, this, &PlanetWidget::onMouseDown);
        // Whatever changes what is drawn asks for a repaint, wherever the change comes from. The form
        // is told where the picture goes, so a repaint runs the paint handler once.
        declareDrawingArea();
        connect(&m_state, &WidgetState::zoomChanged, m_widget, [this] {
            declareDrawingArea();
            m_widget->refresh();
        });
        connect(&m_state, &WidgetState::zoomDirectionChanged, m_widget, [this] { m_widget->refresh(); });
        // A hide paints through the opacity it changes.
        connect(&m_state, &WidgetState::opacityChanged, m_widget, [this] { m_widget->refresh(); });
    });
}

PlanetWidget::~PlanetWidget() = default;

void PlanetWidget::declareDrawingArea() {
    const double zoom = m_state.zoom();
    m_widget->setDrawingArea(
        QRectF(m_imageLeft * zoom, m_imageTop * zoom, kPictureUnits * zoom, kPictureUnits * zoom));
}

int PlanetWidget::largestPictureSide(double devicePixelRatio) {
    // One pixel to spare for the rounding of the on-screen rectangle.
    return static_cast<int>(std::ceil(kPictureUnits * kMaxZoom * qMax(1.0, devicePixelRatio))) + 1;
}

void PlanetWidget::setZoom(double value) {
    trappedVoid(procedures::cwPlanet::Zoom, [&] { m_state.setZoom(value); });
}

void PlanetWidget::setZoomDirection(const QString &direction) {
    trappedVoid(procedures::cwPlanet::ZoomDirection, [&] { m_state.setZoomDirection(direction); });
}

void PlanetWidget::setHidden(bool hidden) {
    trappedVoid(procedures::cwPlanet::Hidden, [&] { m_state.setHidden(hidden); });
}

void PlanetWidget::onMouseDown(Qt::MouseButton button) {
    trappedVoid(procedures::cwPlanet::W_MouseDown, [&] {
        if (button == Qt::RightButton) Q_EMIT contextMenuRequested();
    });
}

void PlanetWidget::onPaint(rt::PaintContext &paint, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        procedures::cwPlanet::W_Paint, [&] { draw(paint, dxAligned, dyAligned, m_state.opacity()); }, true);
}

void PlanetWidget::draw(rt::PaintContext &paint, double, double, double mOpacity) {
    trappedVoid(
        procedures::cwPlanet::Draw,
        [&] {
            paint.setTranslation(0, 0);
            paint.scaleDrawings(m_state.zoom(), m_state.zoom());
            paint.save();
            paint.renderSurfaceContent(QStringLiteral("planet"), m_imageLeft, m_imageTop, kPictureUnits,
                                       kPictureUnits, 1, mOpacity);
            paint.restore();
        },
        true);  // a paint failure would otherwise repeat on every repaint
}

}  // namespace veyra
