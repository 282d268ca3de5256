#pragma once
// The about overlay: the about picture with the program's version written over it, fading in when
// asked for and out when clicked.
#include <QObject>

namespace veyra::rt {
class CairoContext;
class RuntimeTimer;
class WidgetBase;
}  // namespace veyra::rt

namespace veyra {

class CwAbout : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeIntervalMs = 20;
    static constexpr double kFadeStep = 0.05;
    // Right end of the version line: inside the light plate at the picture's top right (x 196 to 346).
    static constexpr double kVersionTextRight = 338;
    static constexpr int kAlignRight = 1;

    CwAbout();
    ~CwAbout() override;

    rt::WidgetBase *Widget() const { return W; }
    rt::RuntimeTimer *fadeInTimer() const { return tmrFadeIn; }
    rt::RuntimeTimer *fadeOutTimer() const { return tmrFadeOut; }

    void W_MouseDown(int button, int shift, double x, double y);
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    bool show() const { return m_show; }
    void setShow(bool value);
    void tmrFadeIn_Timer();
    void tmrFadeOut_Timer();
    void W_Paint(rt::CairoContext &cc, double xAbs, double yAbs, double dxAligned, double dyAligned);

    // The line drawn over the picture: 124 blanks, then "version " and the program's version.
    static QString versionText();

private:
    void Draw(rt::CairoContext &cc, double dx, double dy, double a);

    rt::WidgetBase *W = nullptr;
    rt::RuntimeTimer *tmrFadeIn = nullptr;
    rt::RuntimeTimer *tmrFadeOut = nullptr;
    double m_opacity = 0.0;
    bool m_show = false;
    int imageLeft = 0;
    int imageTop = 0;
};

void aboutClickEvent();

}  // namespace veyra
