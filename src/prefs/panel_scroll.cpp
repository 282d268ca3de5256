#include "prefs/panel_scroll.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include "prefs/prefs_geometry.h"

namespace veyra::prefs {

namespace {

// The room kept above and below a control the focus brings into view.
constexpr int kFocusMarginPixels = 6;

}  // namespace

PanelScroller::PanelScroller(QWidget &window) : QObject(&window), m_window(window) {
    m_bar = new QScrollBar(Qt::Vertical, &window);
    m_bar->setObjectName(QStringLiteral("panelScrollBar"));
    m_bar->setAccessibleName(QStringLiteral("Scroll the panel"));
    // The keys already reach every control of the panel, and the focus brings each into view.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, &PanelScroller::scrollTo);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { bringIntoView(now); });
}

void PanelScroller::show(QWidget *panel, int viewportHeight) {
    if (m_panel && m_panel != panel) {
        m_panel->removeEventFilter(this);
        m_panel->clearMask();
        m_panel->setGeometry(toPixels(twipsOf(m_panel)));
    }
    m_panel = panel;
    m_viewport = viewportHeight;
    m_bar->setValue(0);
    reapply();
}

void PanelScroller::reapply() {
    if (!m_panel) return;
    const QRect home = toPixels(twipsOf(m_panel));
    m_panel->setGeometry(home);
    if (m_viewport <= 0 || m_viewport >= home.height()) {
        m_panel->removeEventFilter(this);
        m_panel->clearMask();
        m_bar->hide();
        return;
    }
    m_panel->installEventFilter(this);
    const int extent = m_bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_bar);
    const int left = qMin(home.right() + 2, m_window.width() - extent);
    m_bar->setGeometry(left, home.top(), extent, m_viewport);
    m_bar->setRange(0, home.height() - m_viewport);
    m_bar->setPageStep(m_viewport);
    m_bar->setSingleStep(qMax(1, m_panel->fontMetrics().height()));
    m_bar->show();
    m_bar->raise();
    scrollTo(m_bar->value());
}

void PanelScroller::scrollTo(int offset) {
    if (!m_panel || m_bar->isHidden()) return;
    const QRect home = toPixels(twipsOf(m_panel));
    m_panel->move(home.left(), home.top() - offset);
    // Only the viewport's part of the panel is drawn and takes the mouse: the rest lies under the tab
    // row and the buttons.
    m_panel->setMask(QRegion(0, offset, home.width(), m_viewport));
}

void PanelScroller::bringIntoView(QWidget *focus) {
    if (!m_panel || m_bar->isHidden() || !focus || !m_panel->isAncestorOf(focus)) return;
    const QRect place(focus->mapTo(m_panel.data(), QPoint(0, 0)), focus->size());
    const int offset = m_bar->value();
    if (place.top() - kFocusMarginPixels < offset)
        m_bar->setValue(place.top() - kFocusMarginPixels);
    else if (place.bottom() + kFocusMarginPixels > offset + m_viewport)
        m_bar->setValue(place.bottom() + kFocusMarginPixels - m_viewport);
}

bool PanelScroller::eventFilter(QObject *watched, QEvent *event) {
    // A wheel turned over the panel, or over a control of it that leaves the wheel alone, scrolls it.
    if (watched == m_panel && event->type() == QEvent::Wheel && m_bar->isVisible()) {
        QApplication::sendEvent(m_bar, event);
        return true;
    }
    return false;
}

}  // namespace veyra::prefs
