#include "prefs/prefs_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// What a widget is to a screen reader where Qt's own guess is wrong: read by the factory below.
constexpr const char *kRole = "readerRole";
constexpr const char *kChosen = "readerChosen";

enum class ReaderRole { Dialog = 1, PageTab, Link, Version, Hidden, Group };

// A tab of the row: a page tab, selected while its panel shows.
class PageTabAccess : public QAccessibleWidget {
public:
    explicit PageTabAccess(QWidget *frame) : QAccessibleWidget(frame, QAccessible::PageTab) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = widget()->property(kChosen).toBool();
        return state;
    }
};

// The version is drawn as three numbers and two dots on their own labels; it is read as one text.
class VersionAccess : public QAccessibleWidget {
public:
    explicit VersionAccess(QWidget *major) : QAccessibleWidget(major, QAccessible::StaticText) {}
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        QStringList parts;
        for (const char *name : {"lblMajorVersion", "lblMinorVersion", "lblRevisionNum"}) {
            const auto *label = widget()->parentWidget()->findChild<QLabel *>(QLatin1String(name));
            if (label && !label->text().trimmed().isEmpty()) parts.append(label->text().trimmed());
        }
        return QStringLiteral("Version ") + parts.join(QLatin1Char('.'));
    }
};

// A part of a text that another widget reads whole.
class HiddenAccess : public QAccessibleWidget {
public:
    explicit HiddenAccess(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        const auto *label = qobject_cast<const QLabel *>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(kind);
    }
};

// A frame inside a panel that groups the panel's controls. Qt would name it by the panel's caption, which
// the panel around it is read by already.
class GroupAccess : public QAccessibleWidget {
public:
    explicit GroupAccess(QWidget *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *readerRoleFactory(const QString &, QObject *object) {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRole);
    if (!role.isValid()) return nullptr;
    switch (static_cast<ReaderRole>(role.toInt())) {
        case ReaderRole::Dialog:
            return new QAccessibleWidget(widget, QAccessible::Dialog);
        case ReaderRole::PageTab:
            return new PageTabAccess(widget);
        case ReaderRole::Link:
            return new QAccessibleWidget(widget, QAccessible::Link);
        case ReaderRole::Version:
            return new VersionAccess(widget);
        case ReaderRole::Hidden:
            return new HiddenAccess(widget);
        case ReaderRole::Group:
            return new GroupAccess(widget);
    }
    return nullptr;
}

void setReaderRole(QWidget *widget, ReaderRole role) {
    static const bool installed = [] {
        QAccessible::installFactory(readerRoleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRole, static_cast<int>(role));
    // A label made its interface already when it was given its text: the next one asked for has the role.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        if (made->role() == QAccessible::StaticText || made->role() == QAccessible::Client)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void setTabChosen(QWidget *frame, bool chosen) {
    if (frame->property(kChosen).toBool() == chosen) return;
    frame->setProperty(kChosen, chosen);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(frame, changed);
    QAccessible::updateAccessibility(&event);
}

QString accessibleNameOf(Ctl id) {
    const Control &row = prefs::row(id);
    switch (id) {
        case Ctl::txtPrefsFontCurrentSize:
            return QStringLiteral("Current font");
        case Ctl::cmbHidingTime:
            return QStringLiteral("Hiding time");
        case Ctl::txtAboutText:
            return QStringLiteral("About text");
        case Ctl::lblGitHub:
            return QStringLiteral("Source code on GitHub");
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
// caption on its line: a short caption that is never shown names it, and the note above it, which speaks
// of the minutes, describes it.
void giveLabelsTheirControls(QWidget &window, const prefs::ControlWidgets &controls) {
    for (const Control &row : prefs::controls()) {
        if (!row.id) continue;
        if (row.kind != Kind::List && row.kind != Kind::TextBox && row.kind != Kind::ReadOnlyBox &&
            row.kind != Kind::Slider)
            continue;
        const Control *label = labelBeside(row);
        // The box shown while corner resizing is on stands left of its caption, and the caption of the
        // other font box stands left of it.
        if (*row.id == Ctl::txtPrefsFontCurrentSize) label = &prefs::row(Ctl::lblCurrentFontsTab);
        if (!label && *row.id == Ctl::cmbHidingTime) {
            QWidget *list = controls[*row.id];
            auto *name = new QLabel(QStringLiteral("Hiding time"), list->parentWidget());
            name->setObjectName(QStringLiteral("lblHidingTimeName"));
            name->hide();
            name->setBuddy(list);
            continue;
        }
        if (!label) continue;
        if (QLabel *widget = labelWidget(window, controls, *label)) widget->setBuddy(controls[*row.id]);
    }
}

}  // namespace

void installKeyboardAccess(QWidget &window, const prefs::ControlWidgets &controls, const WindowKeys &keys) {
    // The roles first: a screen reader that asks for a name from here on meets the right role.
    setReaderRole(&window, ReaderRole::Dialog);
    for (const Control &row : prefs::controls()) {
        if (!row.id) {
            // The caption "Version" is read with the numbers after it.
            if (row.kind == Kind::Label && row.parent == Ctl::fraAbout &&
                QString::fromUtf8(row.caption) == QLatin1String("Version"))
                if (QLabel *label = labelWidget(window, controls, row))
                    setReaderRole(label, ReaderRole::Hidden);
            continue;
        }
        if (row.kind == Kind::TabFrame) setReaderRole(controls[*row.id], ReaderRole::PageTab);
        // A frame inside a panel groups its controls; read as a frame, it would pass for a window.
        if (row.kind == Kind::InnerFrame || row.kind == Kind::Frame)
            setReaderRole(controls[*row.id], ReaderRole::Group);
        if (row.kind == Kind::LinkLabel) {
            setReaderRole(controls[*row.id], ReaderRole::Link);
            controls[*row.id]->setAccessibleDescription(QString::fromUtf8(row.caption));
        }
    }
    setReaderRole(controls[Ctl::lblMajorVersion], ReaderRole::Version);
    for (const Ctl id : {Ctl::lblDotDot, Ctl::lblMinorVersion, Ctl::lblRevisionNum})
        setReaderRole(controls[id], ReaderRole::Hidden);
    for (const Control &other : prefs::controls())
        if (other.kind == Kind::Label && other.parent == prefs::row(Ctl::cmbHidingTime).parent &&
            QString::fromUtf8(other.caption).contains(QLatin1String("minutes selected below")))
            controls[Ctl::cmbHidingTime]->setAccessibleDescription(QString::fromUtf8(other.caption));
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
