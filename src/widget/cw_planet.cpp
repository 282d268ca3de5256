/*
 * Paints the planet picture scaled by the zoom at the current opacity and reacts to the wheel and
 * mouse buttons. Zoom changes go through setZoom, which clamps to kMinZoom..kMaxZoom and repaints;
 * Ctrl plus wheel steps it and copies the new size into the "gaugeSize" setting. Hiding forces the
 * opacity to zero, and unhiding restores it from the "opacity" setting. A right-click calls
 * whatever function was registered through setMenuOpener.
 */
#include "widget/cw_planet.h"

#include "app/error_report.h"
#include "app/numeric_text.h"
#include "app/settings_vars.h"
#include "platform/runtime/cairo_context.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"

namespace veyra {
namespace {

// The picture is drawn on a square of this many units before scaling, so at zoom 0.1 it spans 57.
constexpr int kPictureUnits = 570;
// The wheel zooms only when the key state equals this value exactly; any other combination is
// ignored.
constexpr int kCtrlOnly = 8;
constexpr int kRightButton = 2;

// Until an opener is registered, a right-click does nothing.
void (*g_menuOpener)() = nullptr;

}  // namespace

void CwPlanet::setMenuOpener(void (*opener)()) {
    g_menuOpener = opener;
}

CwPlanet::CwPlanet() {
    trappedVoid("Class_Initialize", cwPlanetHolder, [this] {
        // This sets the offset to 0, 0 and the next lines overwrite it with 15, 27.
        initialiseVars();
        m_zoom = 0;
        imageLeft = 15;
        imageTop = 27;
        W = rt::Runtime::instance().newWidgetBase();
        W->setParent(this);
        W->setBorderColour(QColor(0x44, 0x44, 0x44));
        W->setReceivesWheel(true);
        W->onPaint = [this](rt::CairoContext &cc, double x, double y, double dx, double dy) {
            W_Paint(cc, x, y, dx, dy);
        };
        W->onMouseDown = [this](int button, int shift, double x, double y) {
            W_MouseDown(button, shift, x, y);
        };
        W->onMouseWheel = [this](int keys, int rotation, int lines, double x, double y) {
            W_MouseWheel(keys, rotation, lines, x, y);
        };
        m_zoom = 0.1;
        setZoomDirection(m_zoomDirection);
    });
}

CwPlanet::~CwPlanet() = default;

void CwPlanet::initialiseVars() {
    imageLeft = 0;
    imageTop = 0;
}

void CwPlanet::setZoom(double value) {
    trappedVoid("Zoom", cwPlanetHolder, [&] {
        // The comparison uses the unclamped value, so a repeated out-of-range request still clamps
        // and repaints.
        if (value == m_zoom) return;
        m_zoom = value;
        // For example 1.19 plus one wheel step of 0.02 gives 1.21, which is clamped to 1.2.
        if (m_zoom > kMaxZoom)
            m_zoom = kMaxZoom;
        else if (m_zoom < kMinZoom)
            m_zoom = kMinZoom;
        W->refresh();
    });
}

void CwPlanet::setZoomDirection(const QString &direction) {
    trappedVoid("ZoomDirection", cwPlanetHolder, [&] {
        if (direction == m_zoomDirection) return;
        m_zoomDirection = direction;
        W->refresh();
    });
}

void CwPlanet::setOpacity(double value) {
    if (value != m_opacity) m_opacity = value;
}

void CwPlanet::setHidden(bool hidden) {
    trappedVoid("Hidden", cwPlanetHolder, [&] {
        if (hidden == m_hidden) return;
        m_hidden = hidden;
        // The setting holds a percentage, so "75" restores an opacity of 0.75.
        setOpacity(hidden ? 0.0 : numericValue(setting("opacity")) / 100.0);
        W->refresh();
    });
}

void CwPlanet::W_MouseWheel(int mouseKeys, int, int lineOffset, double, double) {
    trappedVoid("W_MouseWheel", cwPlanetHolder, [&] {
        if (setting("ignoreMouse") == QLatin1String("1")) return;
        if (mouseKeys != kCtrlOnly) return;
        // Direction "up" inverts the wheel: with zoom 0.5 and lineOffset 3 the result is 0.44,
        // otherwise 0.56, stored as 56 in "gaugeSize".
        if (m_zoomDirection == QLatin1String("up"))
            setZoom(m_zoom - lineOffset * kZoomStep);
        else
            setZoom(m_zoom + lineOffset * kZoomStep);
        // Kept in memory only: the preferences' Save writes it.
        setting("gaugeSize") = shortNumberText(m_zoom * 100);
    });
}

void CwPlanet::W_MouseDown(int button, int, double, double) {
    trappedVoid("W_MouseDown", cwPlanetHolder, [&] {
        if (button == kRightButton && g_menuOpener) g_menuOpener();
    });
}

void CwPlanet::W_Paint(rt::CairoContext &cc, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        "W_Paint", cwPlanetHolder, [&] { Draw(cc, dxAligned, dyAligned, m_opacity); }, true);
}

void CwPlanet::Draw(rt::CairoContext &cc, double, double, double mOpacity) {
    trappedVoid(
        "Draw", cwPlanetHolder,
        [&] {
            // The translation is reset and the zoom scale applied before rendering, so the
            // 570-unit square and the 15, 27 offset are both scaled.
            cc.setTranslation(0, 0);
            cc.scaleDrawings(m_zoom, m_zoom);
            cc.save();
            cc.renderSurfaceContent(QStringLiteral("planet"), imageLeft, imageTop, kPictureUnits,
                                    kPictureUnits, 1, mOpacity);
            cc.restore();
        },
        true);  // a paint failure would otherwise repeat on every repaint
}

}  // namespace veyra
