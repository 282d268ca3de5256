#include "widget/planet_widget.h"

#include <cmath>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

constexpr int kCtrlOnly = 8;
constexpr int kRightButton = 2;

}  // namespace

PlanetWidget::PlanetWidget(WidgetState &state) : m_state(state) {
    trappedVoid("Class_Initialize", holders::cwPlanet, [this] {
        resetImageOffset();
        m_imageLeft = 15;
        m_imageTop = 27;
        m_widget = rt::Runtime::instance().newWidgetBase();
        m_widget->setParent(this);
        m_widget->setBorderColour(QColor(0x44, 0x44, 0x44));
        m_widget->setReceivesWheel(true);
        m_widget->onPaint = [this](rt::PaintContext &paint, double x, double y, double dx, double dy) {
            onPaint(paint, x, y, dx, dy);
        };
        m_widget->onMouseDown = [this](int button, int shift, double x, double y) {
            onMouseDown(button, shift, x, y);
        };
        m_widget->onMouseWheel = [this](int keys, int rotation, int lines, double x, double y) {
            onWheel(keys, rotation, lines, x, y);
        };
        // Whatever changes what is drawn asks for a repaint, wherever the change comes from.
        connect(&m_state, &WidgetState::zoomChanged, m_widget, [this] { m_widget->refresh(); });
        connect(&m_state, &WidgetState::zoomDirectionChanged, m_widget, [this] { m_widget->refresh(); });
        connect(&m_state, &WidgetState::hiddenChanged, m_widget, [this] { m_widget->refresh(); });
    });
}

PlanetWidget::~PlanetWidget() = default;

int PlanetWidget::largestPictureSide(double devicePixelRatio) {
    // One pixel to spare for the rounding of the on-screen rectangle.
    return static_cast<int>(std::ceil(kPictureUnits * kMaxZoom * qMax(1.0, devicePixelRatio))) + 1;
}

void PlanetWidget::resetImageOffset() {
    m_imageLeft = 0;
    m_imageTop = 0;
}

void PlanetWidget::setZoom(double value) {
    trappedVoid("Zoom", holders::cwPlanet, [&] { m_state.setZoom(value); });
}

void PlanetWidget::setZoomDirection(const QString &direction) {
    trappedVoid("ZoomDirection", holders::cwPlanet, [&] { m_state.setZoomDirection(direction); });
}

void PlanetWidget::setHidden(bool hidden) {
    trappedVoid("Hidden", holders::cwPlanet, [&] { m_state.setHidden(hidden); });
}

void PlanetWidget::onWheel(int mouseKeys, int, int lineOffset, double, double) {
    trappedVoid("W_MouseWheel", holders::cwPlanet, [&] {
        if (m_state.ignoresMouse()) return;
        if (mouseKeys != kCtrlOnly) return;
        const double zoom = m_state.zoom();
        if (m_state.zoomDirection() == QLatin1String("up"))
            setZoom(zoom - lineOffset * kZoomStep);
        else
            setZoom(zoom + lineOffset * kZoomStep);
        // Kept in memory only: the preferences' Save writes it.
        setSetting(Key::gaugeSize, shortNumberText(m_state.zoom() * 100), ChangeOrigin::Wheel);
    });
}

void PlanetWidget::onMouseDown(int button, int, double, double) {
    trappedVoid("W_MouseDown", holders::cwPlanet, [&] {
        if (button == kRightButton) Q_EMIT contextMenuRequested();
    });
}

void PlanetWidget::onPaint(rt::PaintContext &paint, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        "W_Paint", holders::cwPlanet, [&] { draw(paint, dxAligned, dyAligned, m_state.opacity()); }, true);
}

void PlanetWidget::draw(rt::PaintContext &paint, double, double, double mOpacity) {
    trappedVoid(
        "Draw", holders::cwPlanet,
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
