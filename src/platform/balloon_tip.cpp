/*
 * Shows a help balloon for one control as its own frameless tooltip window, driven by an event
 * filter on the control and two timers. Moves over the control restart the delay timer and record
 * the pointer. When that timer fires, pointerRested sizes, places and shows the balloon, then
 * starts the visible timer. When the visible timer runs out, the balloon is marked spent, so later
 * moves are ignored until a Leave clears the mark. Presses, wheel turns and hiding of the control
 * withdraw the balloon at once.
 */
#include "platform/balloon_tip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace veyra::platform {
namespace {

// Maps the style's icon number to a standard pixmap: 2 and 3 pick their own icons, and every other
// value gives the information icon.
QStyle::StandardPixmap iconPixmap(int icon) {
    switch (icon) {
        case 2:
            return QStyle::SP_MessageBoxWarning;
        case 3:
            return QStyle::SP_MessageBoxCritical;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

// Far enough from the pointer that the balloon never lies under it, or the control would lose the
// pointer to the balloon and take it down at once.
constexpr int kPointerGap = 16;

}  // namespace

BalloonTip::BalloonTip(QWidget *control, const QString &title, const QString &text, const BalloonStyle &style)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_control(control),
      m_style(style),
      m_delay(this),
      m_visible(this) {
    // Shown without activation, so the window the user is working in keeps the keyboard; closing
    // the balloon never counts toward quitting the application.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("balloonTip"));
    // The title names the window too, for screen readers and for whoever looks for it among the windows.
    setWindowTitle(title);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, style.backColour.isValid()
                                           ? style.backColour
                                           : QApplication::palette().color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, style.foreColour.isValid()
                                               ? style.foreColour
                                               : QApplication::palette().color(QPalette::ToolTipText));
    setPalette(colours);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setHorizontalSpacing(8);
    m_icon = new QLabel(this);
    // With icon 0 the label keeps no pixmap, which is what hasIcon reports.
    if (style.icon != 0) {
        const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        m_icon->setPixmap(QApplication::style()->standardIcon(iconPixmap(style.icon)).pixmap(side, side));
    }
    m_icon->setVisible(style.icon != 0);
    m_title = new QLabel(title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setVisible(!title.isEmpty());
    m_text = new QLabel(text, this);
    m_text->setTextFormat(Qt::PlainText);
    layout->addWidget(m_icon, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_title, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    m_delay.setInterval(style.initialDelayMs);
    m_visible.setInterval(style.visibleTimeMs);
    connect(&m_delay, &QTimer::timeout, this, &BalloonTip::pointerRested);
    connect(&m_visible, &QTimer::timeout, this, &BalloonTip::timeUp);
    // A null control leaves nothing to watch: the delay never starts, and pointerRested would
    // refuse to show the balloon anyway.
    if (m_control) {
        // Hover events are what the balloon lives on; a control without tracking only reports drags.
        m_control->setMouseTracking(true);
        m_control->installEventFilter(this);
        // Made by the hover of its own control: the pointer is already resting there.
        if (m_control->underMouse()) {
            m_pointer = QCursor::pos();
            m_delay.start();
        }
    }
}

BalloonTip::~BalloonTip() {
    // m_control is a QPointer, so a control that is already destroyed is skipped here.
    if (m_control) m_control->removeEventFilter(this);
}

QString BalloonTip::title() const {
    return m_title->text();
}
QString BalloonTip::text() const {
    return m_text->text();
}
bool BalloonTip::hasIcon() const {
    return !m_icon->pixmap().isNull();
}

bool BalloonTip::eventFilter(QObject *watched, QEvent *event) {
    // The control's events are only watched and never consumed: the filter always returns false.
    if (watched != m_control) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
            // The wait starts again with every move, so the balloon comes once the pointer rests.
            if (!isVisible() && !m_spent) {
                m_pointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
                m_delay.start();
            }
            break;
        case QEvent::Leave:
            m_spent = false;
            withdraw();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::Hide:
            withdraw();
            break;
        default:
            break;
    }
    return false;
}

void BalloonTip::pointerRested() {
    m_delay.stop();
    // A control that was hidden or destroyed while the delay ran gets no balloon.
    if (!m_control || !m_control->isVisible()) return;
    adjustSize();
    move(placeFor(m_pointer));
    show();
    raise();
    m_visible.start();
}

void BalloonTip::timeUp() {
    m_spent = true;
    withdraw();
}

void BalloonTip::withdraw() {
    // Stops both timers as well as hiding, so a pending delay cannot bring the balloon back after
    // a leave or a press.
    m_delay.stop();
    m_visible.stop();
    hide();
}

QPoint BalloonTip::placeFor(QPoint pointer) const {
    QPoint at = pointer + QPoint(kPointerGap, kPointerGap);
    if (m_style.centred && m_control) {
        const QPoint bottomMiddle =
            m_control->mapToGlobal(QPoint(m_control->width() / 2, m_control->height()));
        // Example: a control whose bottom middle maps to (40,300), with a balloon 60 wide, puts
        // the balloon at (10,300).
        at = bottomMiddle - QPoint(width() / 2, 0);
    }
    // Kept on the screen the pointer is on.
    if (const QScreen *screen = QGuiApplication::screenAt(pointer)) {
        const QRect area = screen->availableGeometry();
        // Past the right or bottom edge, the balloon flips to the other side of the pointer.
        // Example: pointer x 1900, width 200, area right 1919 gives 1916+200 > 1919, so x becomes
        // 1900-16-200 = 1684.
        if (at.x() + width() > area.right()) at.setX(pointer.x() - kPointerGap - width());
        if (at.y() + height() > area.bottom()) at.setY(pointer.y() - kPointerGap - height());
        // The balloon is then clamped to the left and top edges, which wins when it fits on
        // neither side.
        at.setX(qMax(at.x(), area.left()));
        at.setY(qMax(at.y(), area.top()));
    }
    return at;
}

void BalloonTip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // Antialiasing is on only for the rounded outline; the half-pixel inset keeps the one-pixel
    // pen inside the widget.
    painter.setRenderHint(QPainter::Antialiasing, m_style.balloon);
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Window));
    if (m_style.balloon)
        painter.drawRoundedRect(outline, 6, 6);
    else
        painter.drawRect(outline);
}

}  // namespace veyra::platform
