#include "widget/about_overlay.h"

#include "core/error_report.h"
#include "core/version.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"

namespace veyra {

AboutOverlay::AboutOverlay(rt::WidgetForm *form) : m_form(form) {
    // It starts transparent, not showing and with its picture at the widget's corner: the members'
    // own first values.
    trappedVoid(procedures::cwAbout::Class_Initialize, [this] {
        rt::Runtime &runtime = rt::Runtime::instance();
        m_widget = runtime.newWidgetBase();
        m_widget->setParent(this);
        m_widget->onPaint = [this](rt::PaintContext &paint, double x, double y, double dx, double dy) {
            onPaint(paint, x, y, dx, dy);
        };
        m_widget->onMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { onMouseDown(); };
        m_fadeIn = runtime.createTimer(kFadeIntervalMs, this);
        m_fadeIn->onTimer = [this] { onFadeInTick(); };
        m_fadeOut = runtime.createTimer(kFadeIntervalMs, this);
        m_fadeOut->onTimer = [this] { onFadeOutTick(); };
    });
}

AboutOverlay::~AboutOverlay() = default;

void AboutOverlay::onMouseDown() {
    trappedVoid(procedures::cwAbout::W_MouseDown, [this] {
        // A click while it is still fading in turns it round: with both fades running the two steps
        // cancel out and the overlay would hang half-visible with both timers ticking for good.
        m_fadeIn->setEnabled(false);
        m_fadeOut->setEnabled(true);
    });
}

void AboutOverlay::setOpacity(double value) {
    m_opacity = value;
}

void AboutOverlay::setShowing(bool value) {
    trappedVoid(procedures::cwAbout::show, [&] {
        m_showing = value;
        if (!value) return;
        // Asked for again while fading out: fade back in from where it is.
        m_fadeOut->setEnabled(false);
        m_fadeIn->setEnabled(true);
    });
}

void AboutOverlay::onFadeInTick() {
    trappedVoid(
        procedures::cwAbout::tmrFadeIn_Timer,
        [this] {
            if (m_form) m_form->showForm();
            setOpacity(m_opacity + kFadeStep);
            if (m_opacity >= 1) {
                setOpacity(1);
                m_fadeIn->setEnabled(false);
            } else {
                m_widget->refresh();
            }
        },
        true);
}

void AboutOverlay::onFadeOutTick() {
    trappedVoid(
        procedures::cwAbout::tmrFadeOut_Timer,
        [this] {
            setOpacity(m_opacity - kFadeStep);
            if (m_opacity < 0) {
                setOpacity(0);
                m_fadeOut->setEnabled(false);
                if (m_form) m_form->hideForm();
            } else {
                m_widget->refresh();
            }
        },
        true);
}

void AboutOverlay::onPaint(rt::PaintContext &paint, double, double, double dxAligned, double dyAligned) {
    trappedVoid(
        procedures::cwAbout::W_Paint, [&] { draw(paint, dxAligned, dyAligned, m_opacity); }, true);
}

QString AboutOverlay::versionText() {
    return QString(124, QLatin1Char(' ')) +
           QStringLiteral("version %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision);
}

void AboutOverlay::draw(rt::PaintContext &paint, double, double dy, double a) {
    trappedVoid(
        procedures::cwAbout::Draw,
        [&] {
            paint.renderSurfaceContent(QStringLiteral("about"), m_imageLeft, m_imageTop, 0, 0, 1, a);
            m_widget->setFontBold(true);
            m_widget->setFontName(settings().prefsFont());
            m_widget->setForeColour(QColor(0, 0, 0));
            m_widget->selectFontFace(paint);
            // The line ends on the picture's version plate, its leading blanks running off to the left.
            // Laid out from the left of a box wider than the window, the blanks alone would push the
            // version past the window's right edge with any common font.
            paint.drawText(0, 0, kVersionTextRight, dy - 390, versionText(), kAlignRight, -1, a);
        },
        true);  // a paint failure would otherwise repeat on every repaint
}

}  // namespace veyra
