#include "widget/about_overlay.h"

#include "core/error_report.h"
#include "core/version.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"

namespace veyra {

AboutOverlay::AboutOverlay(rt::WidgetForm *form) : m_form(form) {
    // It starts transparent, not showing and with its picture at the widget's corner: the members'
    // own first values.
    trappedVoid(procedures::cwAbout::Class_Initialize, [this] {
        m_widget = new rt::WidgetBase();
        m_widget->setParent(this);
        connect(m_widget, &rt::WidgetBase::paint, this, &AboutOverlay::onPaint);
        connect(m_widget, &rt::WidgetBase::mouseDown, this, &AboutOverlay::onMouseDown);
        m_fadeIn = new QTimer(this);
        m_fadeOut = new QTimer(this);
        for (QTimer *fade : {m_fadeIn, m_fadeOut}) {
            fade->setInterval(kFadeIntervalMs);
            // A coarse timer may fire a few milliseconds off, which shows as an uneven fade.
            fade->setTimerType(Qt::PreciseTimer);
        }
        connect(m_fadeIn, &QTimer::timeout, this, &AboutOverlay::onFadeInTick);
        connect(m_fadeOut, &QTimer::timeout, this, &AboutOverlay::onFadeOutTick);
    });
}

AboutOverlay::~AboutOverlay() = default;

void AboutOverlay::onMouseDown() {
    trappedVoid(procedures::cwAbout::W_MouseDown, [this] {
        // A click while it is still fading in turns it round: with both fades running the two steps
        // cancel out and the overlay would hang half-visible with both timers ticking for good.
        m_fadeIn->stop();
        if (!m_fadeOut->isActive()) m_fadeOut->start();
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
        m_fadeOut->stop();
        if (!m_fadeIn->isActive()) m_fadeIn->start();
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
                m_fadeIn->stop();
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
                m_fadeOut->stop();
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
            m_widget->setFontName(settings().prefsFontName());
            m_widget->setForeColour(QColor(0, 0, 0));
            m_widget->selectFontFace(paint);
            // The line ends on the picture's version plate, its leading blanks running off to the left.
            // Laid out from the left of a box wider than the window, the blanks alone would push the
            // version past the window's right edge with any common font.
            paint.drawText(0, 0, kVersionTextRight, dy - 390, versionText(),
                           Qt::AlignRight | Qt::AlignVCenter, a);
        },
        true);  // a paint failure would otherwise repeat on every repaint
}

}  // namespace veyra
