#pragma once
// The planet widget: paints the planet picture at the current zoom and opacity, resizes it with
// Ctrl + wheel and opens the context menu on a right-click. It also carries the widget's state that
// the rest of the program reads and sets.
#include <QObject>
#include <QString>

namespace veyra::rt {
class CairoContext;
class WidgetBase;
}  // namespace veyra::rt

namespace veyra {

class CwPlanet : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 1.2;
    static constexpr double kZoomStep = 0.02;

    CwPlanet();
    ~CwPlanet() override;

    rt::WidgetBase *Widget() const { return W; }

    double Zoom() const { return m_zoom; }
    void setZoom(double value);
    QString ZoomDirection() const { return m_zoomDirection; }
    void setZoomDirection(const QString &direction);
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool Hidden() const { return m_hidden; }
    void setHidden(bool hidden);

    void W_MouseWheel(int mouseKeys, int rotation, int lineOffset, double xAbs, double yAbs);
    void W_MouseDown(int button, int shift, double x, double y);
    void W_Paint(rt::CairoContext &cc, double xAbs, double yAbs, double dxAligned, double dyAligned);
    void Draw(rt::CairoContext &cc, double dx, double dy, double mOpacity);

    // The right-click handler; the context menu hooks itself in here.
    static void setMenuOpener(void (*opener)());

private:
    void initialiseVars();

    rt::WidgetBase *W = nullptr;
    int imageLeft = 15;
    int imageTop = 27;
    double m_zoom = 0.1;
    QString m_zoomDirection;
    double m_opacity = 0.0;
    bool m_locked = false;
    bool m_hidden = false;
};

}  // namespace veyra
