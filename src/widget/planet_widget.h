#pragma once
// The planet widget: paints the planet picture at the zoom and opacity of the widget state, whenever
// they change, and asks for the context menu on a right-click.
#include <QObject>
#include <QString>

#include "settings/widget_state.h"

namespace veyra::rt {
class PaintContext;
class WidgetBase;
}  // namespace veyra::rt

namespace veyra {

class WidgetState;

class PlanetWidget : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinZoom = WidgetState::kMinZoom;
    static constexpr double kMaxZoom = WidgetState::kMaxZoom;
    static constexpr int kPictureUnits = 570;

    // The most pixels the picture ever spans on a side, at the largest zoom on a screen of this ratio.
    static int largestPictureSide(double devicePixelRatio);

    explicit PlanetWidget(WidgetState &state);
    ~PlanetWidget() override;

    rt::WidgetBase *widget() const { return m_widget; }
    WidgetState &state() const { return m_state; }

    // The state's values, set under this widget's error traps.
    double zoom() const { return m_state.zoom(); }
    void setZoom(double value);
    QString zoomDirection() const { return m_state.zoomDirection(); }
    void setZoomDirection(const QString &direction);
    double opacity() const { return m_state.opacity(); }
    void setOpacity(double value) { m_state.setOpacity(value); }
    bool locked() const { return m_state.locked(); }
    void setLocked(bool locked) { m_state.setLocked(locked); }
    bool hidden() const { return m_state.hidden(); }
    void setHidden(bool hidden);

    void onMouseDown(Qt::MouseButton button);
    void onPaint(rt::PaintContext &paint, double xAbs, double yAbs, double dxAligned, double dyAligned);
    void draw(rt::PaintContext &paint, double dx, double dy, double mOpacity);

Q_SIGNALS:
    void contextMenuRequested();

private:
    void declareDrawingArea();

    WidgetState &m_state;
    rt::WidgetBase *m_widget = nullptr;
    // Where the picture sits in the widget. Class start-up sets the offset to 0 and then straight to
    // 15, 27; only the last value is ever seen.
    int m_imageLeft = 15;
    int m_imageTop = 27;
};

}  // namespace veyra
