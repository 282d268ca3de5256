/*
 * Sorts widgets into ControlKind by testing Qt classes with qobject_cast, so subclasses match too.
 * Frames are the exception and are matched by exact class name. forEachControl walks a widget tree
 * and hands each child widget with its kind to visit. It descends only into widgets sorted as
 * Frame or Other, so a list's or editor's inner widgets are never visited.
 */
#include "prefs/control_kind.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace veyra {

ControlKind controlKind(const QWidget *widget) {
    if (!widget) return ControlKind::Other;
    if (qobject_cast<const QCheckBox *>(widget)) return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton *>(widget)) return ControlKind::OptionButton;
    // Other QAbstractButton subclasses fall through the later tests and end as Other.
    if (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget))
        return ControlKind::Button;
    if (qobject_cast<const QComboBox *>(widget)) return ControlKind::ComboBox;
    // Single-line and both multi-line editors count as TextBox, whether read-only or not.
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget))
        return ControlKind::TextBox;
    if (qobject_cast<const QListView *>(widget)) return ControlKind::ListBox;
    if (qobject_cast<const QAbstractSlider *>(widget)) return ControlKind::Slider;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // A label counts as Image when its name starts with img, even before a picture is set, or
        // when it holds a pixmap under any name.
        if (widget->objectName().startsWith(QLatin1String("img")) || !label->pixmap().isNull())
            return ControlKind::Image;
        return ControlKind::Label;
    }
    // Frames: group boxes, and plain frames and containers the window groups its controls in (a
    // QLabel or a scroll area is a QFrame too, but those are matched above or are something else).
    if (qobject_cast<const QGroupBox *>(widget)) return ControlKind::Frame;
    // Only the exact names count, so a QScrollArea or any custom subclass of QFrame or QWidget is
    // Other.
    const char *className = widget->metaObject()->className();
    if (qstrcmp(className, "QFrame") == 0 || qstrcmp(className, "QWidget") == 0) return ControlKind::Frame;
    return ControlKind::Other;
}

namespace {

bool holdsControls(ControlKind kind) {
    // Other is descended into as well, so controls inside unknown containers are still reached.
    return kind == ControlKind::Frame || kind == ControlKind::Other;
}

}  // namespace

void forEachControl(QWidget *root, const std::function<void(QWidget *control, ControlKind kind)> &visit) {
    if (!root) return;
    const QObjectList children = root->children();
    for (QObject *child : children) {
        // Non-widget children, such as layouts, are skipped.
        if (!child->isWidgetType()) continue;
        auto *control = static_cast<QWidget *>(child);
        // Child widgets that are windows of their own, such as dialogs, are outside this control
        // tree.
        if (control->isWindow()) continue;
        const ControlKind kind = controlKind(control);
        // Each control is visited before its own children; the child list was copied first, so
        // children that visit adds are not seen in this pass.
        visit(control, kind);
        if (holdsControls(kind)) forEachControl(control, visit);
    }
}

}  // namespace veyra
