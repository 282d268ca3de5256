/*
 * Builds the picture-tab row from the tab table and runs it through one event filter on each tab's
 * frame, picture and captions. A press on a picture raises the pressed picture over it, and the
 * release emits tabChosen. show hides every panel through clear, then shows the chosen tab's
 * panel, outlines its frame and makes that frame the row's only focus stop. Keys on the focused
 * frame move the focus along the row without choosing, and Space or Enter choose the focused tab.
 */
#include "prefs/tab_strip.h"

#include <QFrame>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "prefs/prefs_access.h"

namespace veyra::prefs {

// Each tab's widgets are looked up once here and kept, so later events never consult the control
// table. A caption belongs to a tab when its TabLabel row has that tab's frame as parent and
// carries an id.
TabStrip::TabStrip(QWidget &window, const ControlWidgets &controls) : QObject(&window), m_window(window) {
    for (const Tab &tab : tabs()) {
        TabWidgets widgets{
            &tab, controls[tab.frame], controls[tab.picture], controls[tab.pictureDown], controls[tab.panel],
            {}};
        for (const Control &control : prefs::controls())
            if (control.kind == Kind::TabLabel && control.parent == tab.frame && control.id)
                widgets.captions.append(controls[*control.id]);
        // The caption does not choose its tab, but its tooltip shows: it takes the mouse and keeps the
        // presses to itself. The pressed picture lies over the normal one, which keeps the mouse until
        // release.
        for (QWidget *caption : widgets.captions) caption->installEventFilter(this);
        widgets.picture->installEventFilter(this);
        // The frame's filter takes its keys, its focus changes and its painting (see frameEvent).
        widgets.frame->installEventFilter(this);
        m_tabs.append(widgets);
    }
}

void TabStrip::clear() {
    for (const TabWidgets &widgets : m_tabs) {
        widgets.panel->hide();
        // Removing the box here is what leaves only the chosen tab outlined after show.
        qobject_cast<QFrame *>(widgets.frame)->setFrameShape(QFrame::NoFrame);
        setTabChosen(widgets.frame, false);
    }
}

void TabStrip::show(const Tab &tab) {
    for (const TabWidgets &widgets : m_tabs) {
        if (widgets.tab != &tab) continue;
        // The pressed picture raised on press is hidden again. clear then resets every tab, this
        // one included, before this tab's panel and outline go back on.
        widgets.pictureDown->hide();
        widgets.picture->show();
        clear();
        widgets.panel->show();
        qobject_cast<QFrame *>(widgets.frame)->setFrameShape(QFrame::Box);
        setTabChosen(widgets.frame, true);
        // Only this frame keeps TabFocus and every other frame gets NoFocus, so Tab enters the row
        // at the chosen tab.
        setTabStop(tab.frame);
    }
}

void TabStrip::setTabStop(Ctl tabFrame) {
    for (const TabWidgets &widgets : m_tabs)
        widgets.frame->setFocusPolicy(widgets.tab->frame == tabFrame ? Qt::TabFocus : Qt::NoFocus);
}

QString TabStrip::shownTab() const {
    for (const TabWidgets &widgets : m_tabs)
        if (widgets.panel->isVisibleTo(&m_window)) return QString::fromLatin1(widgets.tab->name);
    return QString();
}

void TabStrip::chooseNeighbour(int step) {
    const QString shown = shownTab();
    const auto count = m_tabs.size();
    qsizetype index = 0;
    // When no panel shows, or no name matches, index stays 0.
    for (qsizetype i = 0; i < count; ++i)
        if (shown == QLatin1String(m_tabs[i].tab->name)) index = i;
    // C++ % keeps the sign, hence the added count: with 8 tabs, index 0 and step -1, (-1 % 8 + 8)
    // % 8 = 7, so the row wraps to the last tab.
    const TabWidgets &to = m_tabs[((index + step) % count + count) % count];
    QWidget *focus = m_window.focusWidget();
    bool focusInRow = false;
    for (const TabWidgets &widgets : m_tabs) focusInRow = focusInRow || (focus && widgets.frame == focus);
    Q_EMIT tabChosen(QLatin1String(to.tab->name));
    // The check comes after the signal, so a focused control hidden by the signal's handlers
    // counts as gone and the focus moves to the new frame; a visible focus elsewhere is left where
    // it is.
    if (focusInRow || !focus || !focus->isVisible()) to.frame->setFocus(Qt::TabFocusReason);
}

bool TabStrip::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        const TabWidgets &widgets = m_tabs[i];
        // A caption swallows presses and releases, so clicking it neither chooses the tab nor
        // reaches what lies under it, while hover events still pass for its tooltip.
        if (widget == widgets.frame) return frameEvent(i, event);
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (widgets.captions.contains(widget)) return press || release;
        if (widget != widgets.picture) continue;
        // The pressed picture stays shown after the release until show hides it again. Every other
        // event on the picture passes through.
        if (press) {
            widgets.pictureDown->show();
            widgets.pictureDown->raise();
            return true;
        }
        if (release) {
            Q_EMIT tabChosen(QLatin1String(widgets.tab->name));
            return true;
        }
        return false;
    }
    return false;
}

bool TabStrip::frameEvent(qsizetype index, QEvent *event) {
    QWidget *frame = m_tabs[index].frame;
    const auto count = m_tabs.size();
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Ctrl and Alt combinations pass through, so shortcuts still work while a tab has the
            // focus.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            qsizetype to = index;
            switch (key->key()) {
                case Qt::Key_Left:
                case Qt::Key_Up:
                    // Moves stop at the ends of the row, unlike chooseNeighbour, which wraps: Left
                    // on the first tab stays there. A move only focuses another frame and does not
                    // choose it.
                    to = qMax<qsizetype>(0, index - 1);
                    break;
                case Qt::Key_Right:
                case Qt::Key_Down:
                    to = qMin<qsizetype>(count - 1, index + 1);
                    break;
                case Qt::Key_Home:
                    to = 0;
                    break;
                case Qt::Key_End:
                    to = count - 1;
                    break;
                case Qt::Key_Space:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    Q_EMIT tabChosen(QLatin1String(m_tabs[index].tab->name));
                    frame->setFocus(Qt::TabFocusReason);
                    return true;
                default:
                    return false;
            }
            m_tabs[to].frame->setFocus(Qt::TabFocusReason);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Repainting adds or removes the focus mark; returning false leaves the focus change
            // itself to Qt.
            frame->update();
            return false;
        case QEvent::Paint: {
            // The frame paints itself first; the focus mark goes over it.
            static_cast<QObject *>(frame)->event(event);
            if (frame->hasFocus()) {
                QStylePainter painter(frame);
                QStyleOptionFocusRect option;
                option.initFrom(frame);
                // The mark shows from the moment the tab has the focus, not only after a key moved it.
                option.state |= QStyle::State_KeyboardFocusChange;
                // A 3-pixel inset on each side keeps the mark inside the box outline: a 100×40
                // frame gets a 94×34 rectangle.
                option.rect = frame->rect().adjusted(3, 3, -3, -3);
                painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace veyra::prefs
