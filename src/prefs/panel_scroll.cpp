#include "prefs/panel_scroll.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include "prefs/prefs_geometry.h"

namespace veyra::prefs {

namespace {

// The room kept round a control the focus brings into view.
constexpr int kFocusMarginPixels = 6;

QScrollBar *makeBar(QWidget &window, Qt::Orientation orientation, const QString &name,
                    const QString &accessibleName) {
    auto *bar = new QScrollBar(orientation, &window);
    bar->setObjectName(name);
    bar->setAccessibleName(accessibleName);
    // The keys already reach every control of the panel, and the focus brings each into view.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    return bar;
}

// The offset that shows from..to (one axis, panel pixels) in a viewport of length at offset now.
int offsetShowing(int from, int to, int now, int length) {
    // A control with no room for the margins starts at the viewport's edge: as much of it shows as fits.
    if (to - from + 1 + kFocusMarginPixels > length) return from;
    if (from - kFocusMarginPixels < now) return from - kFocusMarginPixels;
    if (to + kFocusMarginPixels > now + length)
        return qMin(from - kFocusMarginPixels, to + kFocusMarginPixels - length);
    return now;
}

}  // namespace

PanelScroller::PanelScroller(QWidget &window, QList<QWidget *> row)
    : QObject(&window), m_window(window), m_row(std::move(row)) {
    m_down =
        makeBar(window, Qt::Vertical, QStringLiteral("panelScrollBar"), QStringLiteral("Scroll the panel"));
    m_across = makeBar(window, Qt::Horizontal, QStringLiteral("panelSidewaysScrollBar"),
                       QStringLiteral("Scroll the panel sideways"));
    connect(m_down, &QScrollBar::valueChanged, this, &PanelScroller::scrollTo);
    connect(m_across, &QScrollBar::valueChanged, this, &PanelScroller::scrollTo);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { bringIntoView(now); });
}

void PanelScroller::show(QWidget *panel, QSize viewport) {
    if (m_panel && m_panel != panel) {
        m_panel->removeEventFilter(this);
        m_panel->clearMask();
        m_panel->setGeometry(toPixels(twipsOf(m_panel)));
    }
    m_panel = panel;
    m_viewport = viewport;
    m_down->setValue(0);
    m_across->setValue(0);
    reapply();
}

void PanelScroller::stop() {
    show(m_panel, QSize());
}

bool PanelScroller::isScrolling() const {
    return !m_down->isHidden() || !m_across->isHidden();
}

void PanelScroller::reapply() {
    if (!m_panel) return;
    const QRect home = toPixels(twipsOf(m_panel));
    m_panel->setGeometry(home);
    const bool down = m_viewport.height() > 0 && m_viewport.height() < home.height();
    // The row may reach a pixel past the panel's edge, as the two are rounded apart.
    int wide = home.width();
    for (const QWidget *widget : m_row)
        wide = qMax(wide, toPixels(twipsOf(widget)).right() + 1 - home.left());
    const bool across = m_viewport.width() > 0 && m_viewport.width() < wide;
    const int shownWidth = across ? m_viewport.width() : home.width();
    const int shownHeight = down ? m_viewport.height() : home.height();
    const int extent = m_down->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_down);
    if (down) {
        const int left = qMin(home.left() + shownWidth + 2, m_window.width() - extent);
        m_down->setGeometry(left, home.top(), extent, shownHeight);
        m_down->setRange(0, home.height() - shownHeight);
        m_down->setPageStep(shownHeight);
        m_down->setSingleStep(qMax(1, m_panel->fontMetrics().height()));
        m_down->show();
        m_down->raise();
    } else {
        m_down->hide();
        m_down->setValue(0);
    }
    if (across) {
        m_across->setGeometry(home.left(), home.top() + shownHeight + 2, shownWidth, extent);
        m_across->setRange(0, wide - shownWidth);
        m_across->setPageStep(shownWidth);
        m_across->setSingleStep(qMax(1, m_panel->fontMetrics().averageCharWidth() * 4));
        m_across->show();
        m_across->raise();
    } else {
        m_across->hide();
        m_across->setValue(0);
    }
    if (down || across)
        m_panel->installEventFilter(this);
    else
        m_panel->removeEventFilter(this);
    scrollTo();
}

void PanelScroller::scrollTo() {
    if (!m_panel) return;
    const QRect home = toPixels(twipsOf(m_panel));
    const int x = m_across->isHidden() ? 0 : m_across->value();
    const int y = m_down->isHidden() ? 0 : m_down->value();
    const int shownWidth = m_across->isHidden() ? home.width() : m_viewport.width();
    const int shownHeight = m_down->isHidden() ? home.height() : m_viewport.height();
    m_panel->move(home.left() - x, home.top() - y);
    // Only the viewport's part of the panel is drawn and takes the mouse: the rest lies under the tab
    // row, the buttons and the window's border.
    if (m_down->isHidden() && m_across->isHidden())
        m_panel->clearMask();
    else
        m_panel->setMask(QRegion(x, y, shownWidth, shownHeight));
    // The row keeps to the viewport's columns.
    for (QWidget *widget : m_row) {
        const QRect place = toPixels(twipsOf(widget));
        widget->move(place.left() - x, place.top());
        if (m_across->isHidden()) {
            widget->clearMask();
            continue;
        }
        const int from = home.left() - widget->x();
        widget->setMask(QRegion(from, 0, shownWidth, widget->height()));
    }
}

void PanelScroller::bringIntoView(QWidget *focus) {
    if (!m_panel || !focus || (m_down->isHidden() && m_across->isHidden())) return;
    const bool inRow = m_row.contains(focus);
    if (!inRow && !m_panel->isAncestorOf(focus)) return;
    const QRect home = toPixels(twipsOf(m_panel));
    // The focus's place in the panel's own pixels, unscrolled.
    const QRect place = inRow ? toPixels(twipsOf(focus)).translated(-home.left(), -home.top())
                              : QRect(focus->mapTo(m_panel.data(), QPoint(0, 0)), focus->size());
    if (!m_across->isHidden())
        m_across->setValue(offsetShowing(place.left(), place.right(), m_across->value(), m_viewport.width()));
    if (!inRow && !m_down->isHidden())
        m_down->setValue(offsetShowing(place.top(), place.bottom(), m_down->value(), m_viewport.height()));
}

bool PanelScroller::eventFilter(QObject *watched, QEvent *event) {
    // A wheel turned over the panel, or over a control of it that leaves the wheel alone, scrolls it: down
    // where it scrolls down, otherwise (or with Shift, or a sideways wheel) across.
    if (watched != m_panel || event->type() != QEvent::Wheel) return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const bool sideways =
        wheel->angleDelta().x() != 0 || (wheel->modifiers() & Qt::ShiftModifier) || m_down->isHidden();
    QScrollBar *bar = sideways && m_across->isVisible() ? m_across : m_down;
    if (!bar->isVisible()) return false;
    QApplication::sendEvent(bar, event);
    return true;
}

}  // namespace veyra::prefs
