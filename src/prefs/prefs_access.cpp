#include "prefs/prefs_access.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <cstdlib>
#include <functional>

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

void addShortcut(QWidget &window, const QKeySequence &keys, const std::function<void()> &action) {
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
QLabel *labelWidget(QWidget &window, const prefs::ControlWidgets &controls, const Control &row) {
    if (row.id) return controls.get<QLabel>(*row.id);
    QWidget *container = row.parent ? controls[*row.parent] : &window;
    const QString caption = QString::fromUtf8(row.caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    for (QLabel *label : container->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->text() == caption) return label;
    return nullptr;
}

// The label a screen reader names a box, list or slider by. On Linux a list is read by its label
// relation rather than by its own name, so the label is made its buddy. The hiding-time list has no
// caption on its line; the note above it, which speaks of the minutes, names it.
void giveLabelsTheirControls(QWidget &window, const prefs::ControlWidgets &controls) {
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
        if (QLabel *widget = labelWidget(window, controls, *label)) widget->setBuddy(controls[*row.id]);
    }
}

}  // namespace

void installKeyboardAccess(QWidget &window, const prefs::ControlWidgets &controls, const WindowKeys &keys) {
    for (const Control &row : prefs::controls()) {
        if (!row.id) continue;
        const QString name = accessibleNameOf(*row.id);
        if (!name.isEmpty()) controls[*row.id]->setAccessibleName(name);
    }
    giveLabelsTheirControls(window, controls);
    for (QPushButton *button : window.findChildren<QPushButton *>()) button->setAutoDefault(true);

    const auto neighbour = keys.chooseNeighbourTab;
    for (const QKeySequence &sequence :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        addShortcut(window, sequence, [neighbour] { neighbour(1); });
    for (const QKeySequence &sequence :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        addShortcut(window, sequence, [neighbour] { neighbour(-1); });
    QWidget *w = &window;
    const auto popupAt = keys.showPopupAt;
    for (const QKeySequence &sequence : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        addShortcut(window, sequence, [w, popupAt] {
            QWidget *focus = w->focusWidget();
            popupAt(focus && focus->isVisible() ? focus->mapToGlobal(focus->rect().center())
                                                : w->mapToGlobal(w->rect().center()));
        });
    addShortcut(window, QKeySequence(Qt::Key_Escape), keys.close);
}

}  // namespace veyra
