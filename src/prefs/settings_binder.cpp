/*
 * Connects the preferences controls to the settings through one adapter per control kind, which
 * reads a widget's value as stored text, shows stored text in the widget, and reports the user's
 * changes. SettingsBinder fills the controls from the settings and records what each showed as its
 * baseline, and hasUnsavedEdit compares a control's current stored form with that baseline.
 * Controls whose setting could not be shown exactly are flagged until the user sets them, and save
 * leaves their stored values alone. fill or follow must run before hasUnsavedEdit or save mean
 * anything, and only a successful save or store moves the baselines.
 */
#include "prefs/settings_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/dialogs.h"
#include "settings/settings_file.h"

namespace veyra::prefs {

namespace {

// Raised when a stored value lies outside what its control can show, so fillOne flags that control
// instead of showing a wrong state.
[[noreturn]] void throwInvalidValue() {
    throw ProgramError(errors::kInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

class CheckBoxAdapter : public ControlAdapter {
public:
    QString storedForm(const QWidget *widget) const override {
        switch (qobject_cast<const QCheckBox *>(widget)->checkState()) {
            case Qt::Unchecked:
                return QStringLiteral("0");
            case Qt::Checked:
                return QStringLiteral("1");
            case Qt::PartiallyChecked:
                return QStringLiteral("2");
        }
        // Reached only for a check state outside the three handled cases.
        return QString();
    }
    void show(QWidget *widget, const QString &value) const override {
        const long long state = controlValue(value);
        if (state < 0 || state > 2) throwInvalidValue();
        // 2 is the greyed state, which Qt calls partly checked.
        static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        qobject_cast<QCheckBox *>(widget)->setCheckState(kStates[state]);
    }
    void onChanged(QWidget *widget, QObject *context, std::function<void()> changed) const override {
        QObject::connect(qobject_cast<QCheckBox *>(widget), &QCheckBox::stateChanged, context,
                         std::move(changed));
    }
};

class ListAdapter : public ControlAdapter {
public:
    QString storedForm(const QWidget *widget) const override {
        return QString::number(qobject_cast<const QComboBox *>(widget)->currentIndex());
    }
    void show(QWidget *widget, const QString &value) const override {
        auto *list = qobject_cast<QComboBox *>(widget);
        const long long index = controlValue(value);
        // -1 is allowed because it leaves the list with no item chosen; for a list of three items,
        // -1 to 2 are accepted and 3 is refused.
        if (index < -1 || index >= list->count()) throwInvalidValue();
        list->setCurrentIndex(static_cast<int>(index));
    }
    void onChanged(QWidget *widget, QObject *context, std::function<void()> changed) const override {
        QObject::connect(qobject_cast<QComboBox *>(widget), &QComboBox::currentIndexChanged, context,
                         std::move(changed));
    }
};

class SliderAdapter : public ControlAdapter {
public:
    QString storedForm(const QWidget *widget) const override {
        return QString::number(qobject_cast<const QSlider *>(widget)->value());
    }
    void show(QWidget *widget, const QString &value) const override {
        auto *slider = qobject_cast<QSlider *>(widget);
        const long long position = controlValue(value);
        // The slider's own minimum and maximum are the range, so a stored value outside them is
        // refused rather than clamped by setValue.
        if (position < slider->minimum() || position > slider->maximum()) throwInvalidValue();
        slider->setValue(static_cast<int>(position));
    }
    void onChanged(QWidget *widget, QObject *context, std::function<void()> changed) const override {
        QObject::connect(qobject_cast<QSlider *>(widget), &QSlider::valueChanged, context,
                         std::move(changed));
    }
};

class TextBoxAdapter : public ControlAdapter {
public:
    QString storedForm(const QWidget *widget) const override {
        return qobject_cast<const QLineEdit *>(widget)->text();
    }
    void show(QWidget *widget, const QString &value) const override {
        qobject_cast<QLineEdit *>(widget)->setText(value);
    }
    void onChanged(QWidget *widget, QObject *context, std::function<void()> changed) const override {
        QObject::connect(qobject_cast<QLineEdit *>(widget), &QLineEdit::textChanged, context,
                         std::move(changed));
    }
};

bool isTyped(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::ReadOnlyBox;
}

}  // namespace

// One shared, stateless adapter per kind. A read-only box shares the text box's adapter; any other
// kind gets nullptr, which storedForm turns into an empty string and showValue into a value taken
// as shown.
const ControlAdapter *adapterFor(Kind kind) {
    static const CheckBoxAdapter checkBox;
    static const ListAdapter list;
    static const SliderAdapter slider;
    static const TextBoxAdapter textBox;
    switch (kind) {
        case Kind::CheckBox:
            return &checkBox;
        case Kind::List:
            return &list;
        case Kind::Slider:
            return &slider;
        case Kind::TextBox:
        case Kind::ReadOnlyBox:
            return &textBox;
        default:
            return nullptr;
    }
}

long long controlValue(const QString &text) {
    const double value = std::nearbyint(numericValue(text));
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
    return static_cast<long long>(value);
}

SettingsBinder::SettingsBinder(const ControlWidgets &controls, Settings &settings)
    : m_controls(controls), m_settings(settings) {}

void SettingsBinder::setShownForm(Ctl id, ShownForm form) {
    m_shownForms[indexOf(id)] = std::move(form);
}

QString SettingsBinder::storedForm(Ctl id) const {
    const ControlAdapter *adapter = adapterFor(row(id).kind);
    return adapter ? adapter->storedForm(m_controls[id]) : QString();
}

// Returns false when the control's shown-form function reports that it could not show the value
// exactly; a control with no such function shows the text unchanged.
bool SettingsBinder::showValue(Ctl id, const QString &value) {
    QWidget *widget = m_controls[id];
    if (!widget) throwObjectNotSet();
    const ControlAdapter *adapter = adapterFor(row(id).kind);
    if (!adapter) return true;
    bool exact = true;
    const ShownForm &form = m_shownForms[indexOf(id)];
    adapter->show(widget, form ? form(value, exact) : value);
    return exact;
}

bool SettingsBinder::setFromSetting(Ctl id) {
    const Control &control = row(id);
    if (!control.setting) throwObjectNotSet();
    return showValue(id, m_settings.text(*control.setting));
}

void SettingsBinder::fillOne(Ctl id) {
    // Blocks the widget's signals so that filling does not look like a user's change and trigger
    // the change handlers.
    const QSignalBlocker quiet(m_controls[id]);
    // A value a control cannot take is reported, and the other controls are still filled.
    VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, {
        try {
            // Flags the control when its value was shown only approximately, so save does not
            // write the approximation back over the stored value.
            m_unshownValues.set(indexOf(id), !setFromSetting(id));
        } catch (...) {
            // Flags the control before rethrowing, so a value that could not be shown at all is
            // also kept out of save.
            m_unshownValues.set(indexOf(id));
            throw;
        }
    });
}

void SettingsBinder::fill(const std::function<void(Ctl)> &afterEach) {
    m_unshownValues.reset();
    for (const Ctl id : fillOrder()) {
        fillOne(id);
        afterEach(id);
    }
    // Records the baselines only after every control is filled, so a fill that alters another
    // control is already part of its baseline.
    for (const Control &control : controls())
        if (control.setting) rememberShown(*control.id);
}

void SettingsBinder::follow(Key key, const std::function<void(Ctl)> &afterEach) {
    // Following a setting may change other controls too (a lock puts the planet's place in the position
    // boxes); those that had no edit of the user's still have none afterwards.
    std::bitset<kCtlCount> edited;
    // Snapshots which controls had unsaved edits before following, since filling one control can
    // change others and alter their stored form.
    for (const Control &control : controls())
        if (control.setting && hasUnsavedEdit(*control.id)) edited.set(indexOf(*control.id));
    for (const Control &control : controls()) {
        if (control.setting != key) continue;
        const Ctl id = *control.id;
        // An unsaved edit of the user's wins over the change from elsewhere.
        if (hasUnsavedEdit(id)) continue;
        fillOne(id);
        afterEach(id);
    }
    for (const Control &control : controls())
        if (control.setting && !edited.test(indexOf(*control.id))) rememberShown(*control.id);
}

void SettingsBinder::userChanged(Ctl id) {
    // Once the user sets the control, its value is real again and save includes it.
    m_unshownValues.reset(indexOf(id));
}

void SettingsBinder::rememberShown(Ctl id) {
    m_shownSettings[indexOf(id)] = storedForm(id);
}

bool SettingsBinder::hasUnsavedEdit(Ctl id) const {
    return storedForm(id) != m_shownSettings[indexOf(id)];
}

SettingsBinder::Edits SettingsBinder::unsavedEdits() const {
    Edits edits;
    for (const Control &control : controls())
        if (control.setting && hasUnsavedEdit(*control.id))
            edits.append({*control.id, storedForm(*control.id)});
    return edits;
}

void SettingsBinder::takeEdits(const Edits &edits) {
    // The edits are in the form the controls store, which they always show again.
    for (const auto &[id, value] : edits) showValue(id, value);
}

bool SettingsBinder::save() {
    // What Save stores: every control's value, but a stored value its control could not show stays as
    // it is until the user sets the control.
    QList<QPair<const Control *, QString>> values;
    for (const Control &control : controls()) {
        // Controls without a setting, and flagged ones, are left out, so their keys keep their
        // current text through savedValue.
        if (!control.setting || m_unshownValues.test(indexOf(*control.id))) continue;
        values.append({&control, storedForm(*control.id)});
    }
    const auto savedValue = [this, &values](Key key) {
        for (const auto &[control, value] : values)
            if (*control->setting == key) return value;
        // A key no included control holds is written with its current setting text, unchanged.
        return m_settings.text(key);
    };
    QList<SavedValue> written;
    for (const Key key : savedKeys()) {
        // Text as typed comes back exactly at the next start, quotes and blanks at its ends included;
        // the numbers and flags of the other keys are written as they are.
        const bool typed = std::any_of(controls().begin(), controls().end(), [key](const Control &control) {
            // A key counts as typed when any text box or read-only box is bound to it.
            return control.setting == key && isTyped(control.kind);
        });
        written.append({key, savedValue(key), typed});
    }
    const auto cannotSave = [](const QString &what) {
        dialogs::messageBox(
            QStringLiteral("The settings could not be saved: %1. Nothing was changed.").arg(what),
            dialogs::Buttons::Ok, dialogs::Icon::Warning);
    };

    // Until both the file and the start with the desktop are written, the settings, the widget and the
    // window's edits stay as they were.
    switch (m_settings.save(written, ChangeOrigin::Preferences)) {
        case SaveResult::Saved:
            break;
        case SaveResult::FileNotWritten:
            cannotSave(QStringLiteral("the file %1 cannot be written")
                           .arg(QDir::toNativeSeparators(m_settings.location().file)));
            // Returns without touching the baselines, so every edit stays pending for another
            // Save.
            return false;
        case SaveResult::StartupNotSet:
            cannotSave(QStringLiteral("the start with the desktop cannot be set"));
            return false;
    }

    // Only the controls whose values were written get new baselines; flagged ones keep their old
    // baselines.
    for (const auto &[control, value] : values) rememberShown(*control->id);
    return true;
}

// Rebaselines only the controls on key that already show what the settings now hold, so a control
// showing something else keeps its edit pending.
void SettingsBinder::rememberAgreeing(Key key) {
    for (const Control &control : controls())
        if (control.setting == key && storedForm(*control.id) == m_settings.text(key))
            rememberShown(*control.id);
}

// Same bookkeeping as storeAndWriteNow; the two differ only in whether Settings::set or
// Settings::store takes the value.
void SettingsBinder::storeNow(Key key, const QString &value) {
    m_settings.set(key, value, ChangeOrigin::Preferences);
    rememberAgreeing(key);
}

void SettingsBinder::storeAndWriteNow(Key key, const QString &value) {
    m_settings.store(key, value, ChangeOrigin::Preferences);
    rememberAgreeing(key);
}

}  // namespace veyra::prefs
