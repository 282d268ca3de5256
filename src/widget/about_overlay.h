#pragma once
// The about overlay: the about picture with the program's version written over it, fading in when
// asked for and out when clicked.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/runtime/widget_form.h"

namespace veyra::rt {
class PaintContext;
class WidgetBase;
class WidgetForm;
}  // namespace veyra::rt

namespace veyra {

class AboutOverlay : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeIntervalMs = 20;
    static constexpr double kFadeStep = 0.05;
    // Right end of the version line: inside the light plate at the picture's top right (x 196 to 346).
    static constexpr double kVersionTextRight = 338;

    // The form is the about window that the overlay is drawn on and that its fade shows.
    explicit AboutOverlay(rt::WidgetForm *form);
    ~AboutOverlay() override;

    rt::WidgetBase *widget() const { return m_widget; }
    QTimer *fadeInTimer() const { return m_fadeIn; }
    QTimer *fadeOutTimer() const { return m_fadeOut; }

    void onMouseDown();
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    bool showing() const { return m_showing; }
    void setShowing(bool value);
    void onFadeInTick();
    void onFadeOutTick();
    void onPaint(rt::PaintContext &paint, double xAbs, double yAbs, double dxAligned, double dyAligned);

    // The line drawn over the picture: 124 blanks, then "version " and the program's version.
    static QString versionText();

private:
    void draw(rt::PaintContext &paint, double dx, double dy, double a);

    QPointer<rt::WidgetForm> m_form;
    rt::WidgetBase *m_widget = nullptr;
    QTimer *m_fadeIn = nullptr;
    QTimer *m_fadeOut = nullptr;
    double m_opacity = 0.0;
    bool m_showing = false;
    int m_imageLeft = 0;
    int m_imageTop = 0;
};

}  // namespace veyra
