#pragma once
// A panel taller than the room the screen leaves it: its top part shows in a viewport as high as the
// room, with a scroll bar beside it, while the tab row above and the buttons below stay in view. The
// panel keeps its parent and its place in twips; scrolling moves it up and masks what lies outside the
// viewport, so every control keeps the frame it was laid out in.
#include <QObject>
#include <QPointer>

class QScrollBar;
class QWidget;

namespace veyra::prefs {

class PanelScroller : public QObject {
    Q_OBJECT
public:
    explicit PanelScroller(QWidget &window);

    // Shows the panel from its top in a viewport this many pixels high; a viewport as high as the panel
    // or higher shows it whole, with no scroll bar.
    void show(QWidget *panel, int viewportHeight);
    // The panel's place again after the window was laid out anew, scrolled where it was.
    void reapply();
    QScrollBar *scrollBar() const { return m_bar; }
    int viewportHeight() const { return m_viewport; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollTo(int offset);
    void bringIntoView(QWidget *focus);

    QWidget &m_window;
    QScrollBar *m_bar = nullptr;
    QPointer<QWidget> m_panel;
    int m_viewport = 0;
};

}  // namespace veyra::prefs
