#pragma once
// The planet widget: paints the planet picture at the current zoom and opacity, resizes it with
// Ctrl + wheel and opens the context menu on a right-click. It also carries the widget's state that
// the rest of the program reads and sets.
#include <QObject>
#include <QString>

namespace veyra::rt {
class PaintContext;
class WidgetBase;
}  // namespace veyra::rt

namespace veyra {

class PlanetWidget : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 1.2;
    static constexpr double kZoomStep = 0.02;
    static constexpr int kPictureUnits = 570;

    // The most pixels the picture ever spans on a side, at the largest zoom on a screen of this ratio.
    static int largestPictureSide(double devicePixelRatio);

    PlanetWidget();
    ~PlanetWidget() override;

    rt::WidgetBase *widget() const { return m_widget; }

    double zoom() const { return m_zoom; }
    void setZoom(double value);
    QString zoomDirection() const { return m_zoomDirection; }
    void setZoomDirection(const QString &direction);
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

    void onWheel(int mouseKeys, int rotation, int lineOffset, double xAbs, double yAbs);
    void onMouseDown(int button, int shift, double x, double y);
    void onPaint(rt::PaintContext &paint, double xAbs, double yAbs, double dxAligned, double dyAligned);
    void draw(rt::PaintContext &paint, double dx, double dy, double mOpacity);

private:
    void resetImageOffset();

    rt::WidgetBase *m_widget = nullptr;
    int m_imageLeft = 15;
    int m_imageTop = 27;
    double m_zoom = 0.1;
    QString m_zoomDirection;
    double m_opacity = 0.0;
    bool m_locked = false;
    bool m_hidden = false;
};

}  // namespace veyra
