#include "widget/planet_widget.h"

#include <cmath>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "core/program_hooks.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

constexpr int kCtrlOnly = 8;
constexpr int kRightButton = 2;

}  // namespace

PlanetWidget::PlanetWidget() {
    trappedVoid("Class_Initialize", holders::cwPlanet, [this] {
        resetImageOffset();
        m_zoom = 0;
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
        m_zoom = 0.1;
        setZoomDirection(m_zoomDirection);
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
    trappedVoid("Zoom", holders::cwPlanet, [&] {
        if (value == m_zoom) return;
        m_zoom = value;
        if (m_zoom > kMaxZoom)
            m_zoom = kMaxZoom;
        else if (m_zoom < kMinZoom)
            m_zoom = kMinZoom;
        m_widget->refresh();
    });
}

void PlanetWidget::setZoomDirection(const QString &direction) {
    trappedVoid("ZoomDirection", holders::cwPlanet, [&] {
        if (direction == m_zoomDirection) return;
        m_zoomDirection = direction;
        m_widget->refresh();
    });
}

void PlanetWidget::setOpacity(double value) {
    if (value != m_opacity) m_opacity = value;
}

void PlanetWidget::setHidden(bool hidden) {
    trappedVoid("Hidden", holders::cwPlanet, [&] {
        if (hidden == m_hidden) return;
        m_hidden = hidden;
        setOpacity(hidden ? 0.0 : numericValue(setting(Key::opacity)) / 100.0);
        m_widget->refresh();
    });
}

void PlanetWidget::onWheel(int mouseKeys, int, int lineOffset, double, double) {
    trappedVoid("W_MouseWheel", holders::cwPlanet, [&] {
        if (setting(Key::ignoreMouse) == QLatin1String("1")) return;
        if (mouseKeys != kCtrlOnly) return;
        if (m_zoomDirection == QLatin1String("up"))
            setZoom(m_zoom - lineOffset * kZoomStep);
        else
            setZoom(m_zoom + lineOffset * kZoomStep);
        // Kept in memory only: the preferences' Save writes it.
        setting(Key::gaugeSize) = shortNumberText(m_zoom * 100);
    });
}

void PlanetWidget::onMouseDown(int button, int, double, double) {
    trappedVoid("W_MouseDown", holders::cwPlanet, [&] {
        if (button == kRightButton) programHooks().openContextMenu();
    });
}

void PlanetWidget::onPaint(rt::PaintContext &paint, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        "W_Paint", holders::cwPlanet, [&] { draw(paint, dxAligned, dyAligned, m_opacity); }, true);
}

void PlanetWidget::draw(rt::PaintContext &paint, double, double, double mOpacity) {
    trappedVoid(
        "Draw", holders::cwPlanet,
        [&] {
            paint.setTranslation(0, 0);
            paint.scaleDrawings(m_zoom, m_zoom);
            paint.save();
            paint.renderSurfaceContent(QStringLiteral("planet"), m_imageLeft, m_imageTop, kPictureUnits,
                                       kPictureUnits, 1, mOpacity);
            paint.restore();
        },
        true);  // a paint failure would otherwise repeat on every repaint
}

}  // namespace veyra
