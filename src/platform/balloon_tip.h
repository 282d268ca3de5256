#pragma once
// A help balloon for one control: a small top-level window with a title, an icon and the text, shown
// when the pointer has rested on the control for the initial delay and hidden again after the visible
// time, when the pointer leaves the control or a button is pressed on it. It stands in for the
// desktop's tooltip control, which watches its control by itself once the balloon is made.
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace veyra::platform {

struct BalloonStyle {
    int icon = 1;       // 0 none, 1 information, 2 warning, 3 error
    QColor foreColour;  // invalid: the desktop's tooltip colours
    QColor backColour;
    bool centred = false;  // below the middle of the control instead of beside the pointer
    bool balloon = true;   // rounded outline instead of a plain box
    int initialDelayMs = 600;
    int visibleTimeMs = 7500;
};

class BalloonTip : public QWidget {
    Q_OBJECT
public:
    BalloonTip(QWidget *control, const QString &title, const QString &text, const BalloonStyle &style);
    ~BalloonTip() override;

    QWidget *control() const { return m_control; }
    QString title() const;
    QString text() const;
    bool hasIcon() const;

    // The two waits, which tests fire themselves.
    QTimer &delayTimer() { return m_delay; }
    QTimer &visibleTimer() { return m_visible; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void pointerRested();
    void timeUp();
    void withdraw();
    QPoint placeFor(QPoint pointer) const;

    QPointer<QWidget> m_control;
    BalloonStyle m_style;
    QLabel *m_title = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QTimer m_delay;
    QTimer m_visible;
    QPoint m_pointer;
    // Once a balloon has had its time it stays away until the pointer leaves the control and comes back.
    bool m_spent = false;
};

}  // namespace veyra::platform
