#pragma once
// A panel larger than the room the screen leaves it: the part of it that fits shows in a viewport, with
// a scroll bar beside it for a panel taller than the room and one below it for a panel wider, while the
// buttons below stay in view. The tab row above scrolls sideways with the panel, so each tab stays over
// the panel it opens; it never scrolls up out of view. Every widget keeps its parent and its place in
// twips; scrolling moves it and masks what lies outside the viewport, so every control keeps the frame
// it was laid out in.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class QScrollBar;
class QWidget;

namespace veyra::prefs {

class PanelScroller : public QObject {
    Q_OBJECT
public:
    // row: the widgets over the panel that scroll sideways with it (the tab row).
    PanelScroller(QWidget &window, QList<QWidget *> row);

    // Shows the panel from its top left corner in a viewport of this size in pixels; a side as long as the
    // panel's or longer (or 0) shows the panel whole that way, with no scroll bar for it.
    void show(QWidget *panel, QSize viewport);
    // The panel and the row at their places again, whole, with no scroll bar.
    void stop();
    // The panel's place again after the window was laid out anew, scrolled where it was.
    void reapply();
    // Whether a scroll bar shows: the panel is larger than its viewport one way or both.
    bool isScrolling() const;
    QScrollBar *scrollBar() const { return m_down; }
    QScrollBar *sidewaysScrollBar() const { return m_across; }
    QSize viewport() const { return m_viewport; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollTo();
    void bringIntoView(QWidget *focus);

    QWidget &m_window;
    QList<QWidget *> m_row;
    QScrollBar *m_down = nullptr;
    QScrollBar *m_across = nullptr;
    QPointer<QWidget> m_panel;
    QSize m_viewport;
};

}  // namespace veyra::prefs
