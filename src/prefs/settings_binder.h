#pragma once
// The preferences window's controls bound to the settings they edit. One adapter per kind of control
// reads a control's value in the form the settings store it and shows a stored value in it, so that
// filling the window, following a change made elsewhere, finding the user's unsaved edits and Save are
// loops over the control rows. Every setting the window stores goes through here: Save, and the
// controls that act at once.
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <bitset>
#include <functional>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"
#include "settings/setting_values.h"

class QObject;

namespace veyra::prefs {

// Reading and showing the value of one kind of control, and hearing the user change it.
class ControlAdapter {
public:
    virtual ~ControlAdapter() = default;
    virtual QString storedForm(const QWidget *widget) const = 0;
    // Throws the error a control gives for a value it cannot take.
    virtual void show(QWidget *widget, const QString &value) const = 0;
    virtual void onChanged(QWidget *widget, QObject *context, std::function<void()> changed) const = 0;
};

// The adapter for a kind of control; nothing for kinds that hold no value.
const ControlAdapter *adapterFor(Kind kind);

// A stored number as a control takes it: the lenient parse, rounded half to even.
long long controlValue(const QString &text);

class SettingsBinder {
public:
    using Edits = QList<QPair<Ctl, QString>>;
    // What a control shows of a stored value, where that differs from the value itself; exact turns
    // false where it shows only a nearer value (which Save then leaves stored as it is).
    using ShownForm = std::function<QString(const QString &stored, bool &exact)>;

    SettingsBinder(const ControlWidgets &controls, Settings &settings);

    void setShownForm(Ctl id, ShownForm form);

    QString storedForm(Ctl id) const;
    // Shows a value in its stored form; false where the control shows a nearer value instead.
    bool showValue(Ctl id, const QString &value);

    // Sets every control from its setting in the fill order; afterEach runs after each control. The
    // controls' own change signals stay quiet: showing a setting is not the user's change, and what a
    // control's value implies for other controls is afterEach's work.
    void fill(const std::function<void(Ctl)> &afterEach);
    // A setting changed elsewhere: the controls that show it follow, unless the user has edited them,
    // quietly as in a fill; afterEach runs after each control that followed.
    void follow(Key key, const std::function<void(Ctl)> &afterEach);
    // The user set the control: Save stores what it shows from now on.
    void userChanged(Ctl id);

    bool hasUnsavedEdit(Ctl id) const;
    Edits unsavedEdits() const;
    void takeEdits(const Edits &edits);

    // All or nothing: the settings file and the start with the desktop are both written, and then the
    // settings take the controls' values; or nothing changes and the user is told why. False then.
    bool save();

    // A control that acts at once stores its setting at once (and writes it to the file when asked).
    // The controls showing the key then agree with the setting, as the planet does: a later change from
    // elsewhere (the menu, the wheel) moves them with the planet, and a reload that reads the file back
    // shows the file's value in them.
    void storeNow(Key key, const QString &value);
    void storeAndWriteNow(Key key, const QString &value);

private:
    bool setFromSetting(Ctl id);
    void rememberShown(Ctl id);
    // Sets a control from its setting as a fill does, noting whether it could show it.
    void fillOne(Ctl id);
    void rememberAgreeing(Key key);

    const ControlWidgets &m_controls;
    Settings &m_settings;
    std::array<ShownForm, kCtlCount> m_shownForms;
    // Controls whose stored value they could not take: Save keeps the stored value unless the user
    // changes the control.
    std::bitset<kCtlCount> m_unshownValues;
    // What each control with a setting showed when it last agreed with the settings.
    std::array<QString, kCtlCount> m_shownSettings;
};

}  // namespace veyra::prefs
