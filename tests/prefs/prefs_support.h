#pragma once
// Reaching the preferences window's controls from the tests, and acting on them as a user would.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "app/program.h"
#include "prefs/prefs_geometry.h"
#include "prefs/prefs_window.h"
#include "support/test_support.h"

namespace veyra::test {

// The window if it is built, without building it.
inline PrefsWindow *builtPrefsWindow() {
    return runningProgram() ? runningProgram()->prefsWindow() : nullptr;
}
// "Widget Preferences", as the menu asks for it.
inline void openPrefs() {
    requireProgram().openPreferences();
}
// The window, opened first as the user would open it if it is not built yet.
inline PrefsWindow *prefsWindow() {
    if (!builtPrefsWindow() && runningProgram()) openPrefs();
    return builtPrefsWindow();
}
inline bool prefsOpen() {
    return runningProgram() && runningProgram()->preferencesOpen();
}
// The window built and filled, not shown.
inline PrefsWindow &loadPrefs() {
    return requireProgram().loadPreferences();
}

template <typename T = QWidget>
T *prefsControl(prefs::Ctl id) {
    PrefsWindow *window = prefsWindow();
    return window ? window->control<T>(id) : nullptr;
}

// The stored form of a control's value.
inline QString storedForm(prefs::Ctl id) {
    return prefsWindow()->storedForm(id);
}

// The timer that stores the window's place while it shows.
inline QTimer *positionTimer(const PrefsWindow *window) {
    return window ? window->findChild<QTimer *>(QStringLiteral("positionTimer")) : nullptr;
}

inline bool saveEnabled() {
    auto *save = prefsControl<QPushButton>(prefs::Ctl::btnSave);
    return save && save->isEnabled();
}

// Gives a control a value in its stored form, as the user would by ticking, picking or typing.
inline void setControl(prefs::Ctl id, const QString &value) {
    QWidget *widget = prefsControl(id);
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->setCheckState(value == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    else if (auto *list = qobject_cast<QComboBox *>(widget))
        list->setCurrentIndex(value.toInt());
    else if (auto *slider = qobject_cast<QSlider *>(widget))
        slider->setValue(value.toInt());
    else if (auto *box = qobject_cast<QLineEdit *>(widget))
        box->setText(value);
    else
        qFatal("no control %s", prefs::row(id).name);
}

// A mouse move with no button over a point of the control, as the pointer passing over it.
inline void moveOver(QWidget *control, QPoint at = QPoint(5, 5)) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

// A family the font system draws with under its own name (not an alias such as "Serif").
inline QString installedFamily() {
    for (const QString &family : QFontDatabase::families())
        if (QFontInfo(QFont(family)).family() == family) return family;
    return QString();
}

}  // namespace veyra::test
