#include "prefs/prefs_access.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <cstdlib>
#include <functional>

#include "prefs/prefs_window.h"

namespace veyra {

using prefs::Control;
using prefs::Ctl;
using prefs::Kind;

namespace {

// A label stands beside a box, list or slider when it starts left of it in the same frame and its
// line is the control's line (the table places them up to 120 twips apart in height).
constexpr int kSameLineTwips = 120;

// "&Save" is read "Save"; a doubled ampersand is one.
QString withoutAccessKeys(const QString &caption) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        name.append(caption[i]);
    }
    return name;
}

// "Gauge Size :" is read "Gauge Size".
QString withoutColon(QString caption) {
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return withoutAccessKeys(caption.trimmed());
}

const Control *labelBeside(const Control &control) {
    const Control *best = nullptr;
    for (const Control &row : prefs::controls()) {
        if (row.kind != Kind::Label || row.parent != control.parent || !*row.caption) continue;
        if (row.left >= control.left || std::abs(row.top - control.top) > kSameLineTwips) continue;
        if (!best || row.left > best->left) best = &row;
    }
    return best;
}

QString tabCaption(Ctl frame) {
    for (const Control &row : prefs::controls())
        if (row.kind == Kind::TabLabel && row.parent == frame) return QString::fromUtf8(row.caption);
    return QString();
}

// The tab row's keys and its focus mark: a frame that holds the focus is drawn with the style's focus
// rectangle inside its outline.
class TabRowKeys : public QObject {
public:
    explicit TabRowKeys(PrefsWindow &window) : QObject(&window), m_window(window) {
        // The frames are known from here on without asking the window, which may be part destroyed
        // when its last events reach them.
        for (const prefs::Tab &tab : prefs::tabs()) {
            QWidget *frame = window.control(tab.frame);
            m_frames.append(frame);
            frame->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *frame = qobject_cast<QWidget *>(watched);
        const auto tabs = prefs::tabs();
        const auto count = static_cast<qsizetype>(tabs.size());
        qsizetype index = -1;
        for (qsizetype i = 0; i < count; ++i)
            if (m_frames.value(i) == frame) index = i;
        if (!frame || index < 0) return false;
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto *key = static_cast<QKeyEvent *>(event);
                if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
                qsizetype to = index;
                switch (key->key()) {
                    case Qt::Key_Left:
                    case Qt::Key_Up:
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
                        m_window.chooseTab(QLatin1String(tabs[index].name));
                        frame->setFocus(Qt::TabFocusReason);
                        return true;
                    default:
                        return false;
                }
                m_frames.value(to)->setFocus(Qt::TabFocusReason);
                return true;
            }
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                frame->update();
                return false;
            case QEvent::Paint: {
                // The frame paints itself first; the focus mark goes over it.
                static_cast<QObject *>(frame)->event(event);
                if (frame->hasFocus()) {
                    QStylePainter painter(frame);
                    QStyleOptionFocusRect option;
                    option.initFrom(frame);
                    option.rect = frame->rect().adjusted(3, 3, -3, -3);
                    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
                }
                return true;
            }
            default:
                return false;
        }
    }

private:
    PrefsWindow &m_window;
    QList<QWidget *> m_frames;  // in the tabs' order
};

void chooseNeighbourTab(PrefsWindow &window, int step) {
    const auto tabs = prefs::tabs();
    const QString shown = window.shownTab();
    const auto count = static_cast<qsizetype>(tabs.size());
    qsizetype index = 0;
    for (qsizetype i = 0; i < count; ++i)
        if (shown == QLatin1String(tabs[i].name)) index = i;
    const prefs::Tab &to = tabs[((index + step) % count + count) % count];
    QWidget *focus = window.focusWidget();
    bool focusInRow = false;
    for (const prefs::Tab &tab : tabs)
        focusInRow = focusInRow || (focus && window.control(tab.frame) == focus);
    window.chooseTab(QLatin1String(to.name));
    // The focus follows into the tab row when it was there, or when its control went with the old panel.
    if (focusInRow || !focus || !focus->isVisible()) window.control(to.frame)->setFocus(Qt::TabFocusReason);
}

void showPopupFromKeys(PrefsWindow &window) {
    QWidget *focus = window.focusWidget();
    const QPoint at = focus && focus->isVisible() ? focus->mapToGlobal(focus->rect().center())
                                                  : window.mapToGlobal(window.rect().center());
    window.popupMenu()->popup(at);
}

void addShortcut(PrefsWindow &window, const QKeySequence &keys, const std::function<void()> &action) {
    auto *shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, action);
    // X reports Ctrl+Shift+Tab as Backtab or as Tab with Shift, and both are bound to the same action:
    // a press that matches both is one press for it.
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &window, action);
}

}  // namespace

QString accessibleNameOf(Ctl id) {
    const Control &row = prefs::row(id);
    switch (id) {
        case Ctl::txtPrefsFontCurrentSize:
            return QStringLiteral("Current font");
        case Ctl::cmbHidingTime:
            return QStringLiteral("Hiding time");
        case Ctl::txtAboutText:
            return QStringLiteral("About text");
        case Ctl::btnOpenFile:
            return QStringLiteral("Choose the file to open");
        case Ctl::btnDefaultEditor:
            return QStringLiteral("Choose the default editor");
        default:
            break;
    }
    switch (row.kind) {
        case Kind::TabFrame:
            return tabCaption(id);
        case Kind::TabLabel:
            return QString::fromUtf8(row.caption);
        case Kind::TabPicture:
        case Kind::TabPictureDown:
            return tabCaption(*row.parent);
        case Kind::List:
        case Kind::TextBox:
        case Kind::ReadOnlyBox:
        case Kind::Slider:
            if (const Control *label = labelBeside(row))
                return withoutColon(QString::fromUtf8(label->caption));
            return QString();
        case Kind::InnerFrame:
        case Kind::Frame:
            return QString();
        default:
            return withoutAccessKeys(QString::fromUtf8(row.caption).trimmed());
    }
}

namespace {

// The label widget built from a row, also from one nothing refers to by name.
QLabel *labelWidget(PrefsWindow &window, const Control &row) {
    if (row.id) return window.control<QLabel>(*row.id);
    QWidget *container = row.parent ? window.control(*row.parent) : &window;
    const QString caption = QString::fromUtf8(row.caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    for (QLabel *label : container->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->text() == caption) return label;
    return nullptr;
}

// The label a screen reader names a box, list or slider by. On Linux a list is read by its label
// relation rather than by its own name, so the label is made its buddy. The hiding-time list has no
// caption on its line; the note above it, which speaks of the minutes, names it.
void giveLabelsTheirControls(PrefsWindow &window) {
    for (const Control &row : prefs::controls()) {
        if (!row.id) continue;
        if (row.kind != Kind::List && row.kind != Kind::TextBox && row.kind != Kind::ReadOnlyBox &&
            row.kind != Kind::Slider)
            continue;
        const Control *label = labelBeside(row);
        if (!label && *row.id == Ctl::cmbHidingTime) {
            for (const Control &other : prefs::controls())
                if (other.kind == Kind::Label && other.parent == row.parent &&
                    QString::fromUtf8(other.caption).contains(QLatin1String("minutes selected below")))
                    label = &other;
        }
        if (!label) continue;
        if (QLabel *widget = labelWidget(window, *label)) widget->setBuddy(window.control(*row.id));
    }
}

}  // namespace

void setTabStop(PrefsWindow &window, Ctl tabFrame) {
    for (const prefs::Tab &tab : prefs::tabs())
        window.control(tab.frame)->setFocusPolicy(tab.frame == tabFrame ? Qt::TabFocus : Qt::NoFocus);
}

void installKeyboardAccess(PrefsWindow &window) {
    for (const Control &row : prefs::controls()) {
        if (!row.id) continue;
        const QString name = accessibleNameOf(*row.id);
        if (!name.isEmpty()) window.control(*row.id)->setAccessibleName(name);
    }
    giveLabelsTheirControls(window);
    for (QPushButton *button : window.findChildren<QPushButton *>()) button->setAutoDefault(true);
    new TabRowKeys(window);
    setTabStop(window, Ctl::fraGeneralButton);

    PrefsWindow *w = &window;
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        addShortcut(window, keys, [w] { chooseNeighbourTab(*w, 1); });
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        addShortcut(window, keys, [w] { chooseNeighbourTab(*w, -1); });
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        addShortcut(window, keys, [w] { showPopupFromKeys(*w); });
    addShortcut(window, QKeySequence(Qt::Key_Escape), [w] { w->onCloseClicked(); });
}

}  // namespace veyra
