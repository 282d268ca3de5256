#include "widget/cw_about.h"

#include "app/error_report.h"
#include "app/globals.h"
#include "app/settings_vars.h"
#include "platform/runtime/cairo_context.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "version.h"
#include "widget/cf_main.h"
#include "widget/widget_objects.h"

namespace veyra {

CwAbout::CwAbout() {
    trappedVoid("Class_Initialize", cwAboutHolder, [this] {
        imageLeft = 0;
        imageTop = 0;
        setOpacity(0);
        setShow(false);
        rt::Runtime &runtime = rt::Runtime::instance();
        W = runtime.newWidgetBase();
        W->setParent(this);
        W->onPaint = [this](rt::CairoContext &cc, double x, double y, double dx, double dy) {
            W_Paint(cc, x, y, dx, dy);
        };
        W->onMouseDown = [this](int button, int shift, double x, double y) {
            W_MouseDown(button, shift, x, y);
        };
        tmrFadeIn = runtime.createTimer(kFadeIntervalMs, this);
        tmrFadeIn->onTimer = [this] { tmrFadeIn_Timer(); };
        tmrFadeOut = runtime.createTimer(kFadeIntervalMs, this);
        tmrFadeOut->onTimer = [this] { tmrFadeOut_Timer(); };
    });
}

CwAbout::~CwAbout() = default;

void CwAbout::W_MouseDown(int, int, double, double) {
    trappedVoid("W_MouseDown", cwAboutHolder, [this] {
        // A click while it is still fading in turns it round: with both fades running the two steps
        // cancel out and the overlay would hang half-visible with both timers ticking for good.
        tmrFadeIn->setEnabled(false);
        tmrFadeOut->setEnabled(true);
    });
}

void CwAbout::setOpacity(double value) {
    if (value != m_opacity) m_opacity = value;
}

void CwAbout::setShow(bool value) {
    trappedVoid("show", cwAboutHolder, [&] {
        m_show = value;
        if (!value) return;
        // Asked for again while fading out: fade back in from where it is.
        tmrFadeOut->setEnabled(false);
        tmrFadeIn->setEnabled(true);
    });
}

void CwAbout::tmrFadeIn_Timer() {
    trappedVoid(
        "tmrFadeIn_Timer", cwAboutHolder,
        [this] {
            rt::WidgetForm *form = objects().fMain ? objects().fMain->aboutForm() : nullptr;
            if (form) form->showForm();
            setOpacity(m_opacity + kFadeStep);
            if (m_opacity >= 1) {
                setOpacity(1);
                tmrFadeIn->setEnabled(false);
            } else {
                W->refresh();
            }
        },
        true);
}

void CwAbout::tmrFadeOut_Timer() {
    trappedVoid(
        "tmrFadeOut_Timer", cwAboutHolder,
        [this] {
            setOpacity(m_opacity - kFadeStep);
            if (m_opacity < 0) {
                setOpacity(0);
                tmrFadeOut->setEnabled(false);
                if (objects().fMain && objects().fMain->aboutForm()) objects().fMain->aboutForm()->hideForm();
            } else {
                W->refresh();
            }
        },
        true);
}

void CwAbout::W_Paint(rt::CairoContext &cc, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        "W_Paint", cwAboutHolder, [&] { Draw(cc, dxAligned, dyAligned, m_opacity); }, true);
}

QString CwAbout::versionText() {
    return QString(124, QLatin1Char(' ')) +
           QStringLiteral("version %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision);
}

void CwAbout::Draw(rt::CairoContext &cc, double, double dy, double a) {
    cc.renderSurfaceContent(QStringLiteral("about"), imageLeft, imageTop, 0, 0, 1, a);
    W->setFontBold(true);
    W->setFontName(setting("prefsFont"));
    W->setForeColour(QColor(0, 0, 0));
    W->selectFontFace(cc);
    // The line ends on the picture's version plate, its leading blanks running off to the left. Laid
    // out from the left of a box wider than the window, the blanks alone would push the version past the
    // window's right edge with any common font.
    cc.drawText(0, 0, kVersionTextRight, dy - 390, versionText(), kAlignRight, -1, a);
}

void aboutClickEvent() {
    trappedVoid("aboutClickEvent", Module1, [] {
        CfMain *owner = objects().fMain;
        if (!owner || !owner->aboutForm() || !objects().aboutWidget) throwObjectNotSet();
        rt::WidgetForm *form = owner->aboutForm();
        const Globals &globals = g();
        form->setTop(static_cast<float>(globals.screenHeightPx / 2.0 - form->formHeight() / 2.0));
        form->setLeft(static_cast<float>(globals.screenWidthPx / 2.0 - form->formWidth() / 2.0));
        form->showForm();
        form->showForm();
        objects().aboutWidget->setShow(true);
        objects().aboutWidget->Widget()->refresh();
        if (form->windowStateValue() == 1) form->setWindowStateValue(0);
    });
}

}  // namespace veyra
