#pragma once
// The settings as the program holds them: the exact text of every key of the key list, typed readings
// of that text, and one signal for every change, saying where the change came from.
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "settings/setting_keys.h"

namespace veyra {

// Who changed a setting. Windows that show a setting follow changes from elsewhere and leave their
// own edits alone.
enum class ChangeOrigin {
    File,         // read from the settings file
    Program,      // completed with a default, or set by the program itself
    Menu,         // an item of the planet's menu
    Wheel,        // Ctrl + wheel over the planet
    Drag,         // the end of a drag of the planet
    Preferences,  // the preferences window
    Timer,        // the end of a timed hide
    HandOver,     // a second copy asked for the widget to show
};

// Whether a change is written to the settings file at once or only by the preferences' next Save
// (a Ctrl + wheel resize, an edit the preferences window applies before it is saved).
enum class Persist { Now, AtSave };

// A value the preferences' Save writes: its key, its text, and whether it is text as the user typed
// it, written so that blanks and quotes at its ends read back exactly.
struct SavedValue {
    Key key;
    QString value;
    bool typedText = false;
};

// Where the settings live: the sub-folder in its Windows spelling ("\\Veyra"), the one section of the
// file, the settings folder (without a trailing separator) and the file's full path.
struct SettingsLocation {
    QString subFolder;
    QString section;
    QString folder;
    QString file;
};

// What became of a Save: everything was stored, or nothing was, and why.
enum class SaveResult { Saved, FileNotWritten, StartupNotSet };

class Settings : public QObject {
    Q_OBJECT

    // What each type's setter takes.
    using FlagValue = bool;
    using NotZeroValue = bool;
    using ChoiceValue = int;
    using TrueFalseValue = bool;
    using BooleanValue = bool;
    using NumberValue = double;
    using TextValue = const QString &;

public:
    // The first settings made become the program's (see settings()) until they are destroyed; their
    // owner is the program host, or a test that runs parts of the program without one.
    Settings();
    ~Settings() override;
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // The exact text of a key, as read or as last set.
    const QString &text(Key key) const { return m_values[static_cast<std::size_t>(key)]; }
    // Sets the text in memory; a change (and only a change) is announced. For values read from the
    // file or completed with their defaults, and for changes that wait for a Save.
    void set(Key key, const QString &value, ChangeOrigin origin);
    // Sets the text, writes the key to the settings file and announces a change, in that order, so
    // that whoever follows the change finds the file already written. The key is written even when
    // the text is unchanged: the file may hold another copy's value. A failed write is silent and the
    // new text stays, as for every single-key write.
    void store(Key key, const QString &value, ChangeOrigin origin);
    void store(Key key, const QString &value, ChangeOrigin origin, Persist persist) {
        if (persist == Persist::Now)
            store(key, value, origin);
        else
            set(key, value, origin);
    }
    // The preferences' Save, all or nothing: the values are written to the file in the given order
    // (the settings folder made again if it was deleted), then the start with the desktop is set from
    // the startup value; only when both succeed do the values become the settings, each change
    // announced with the origin. When the start cannot be set the file goes back to the settings
    // still in effect.
    SaveResult save(const QList<SavedValue> &values, ChangeOrigin origin);
    // Empties every key, without announcing it: nothing that shows a setting outlives a reload.
    void clear();

    SettingsLocation &location() { return m_location; }
    const SettingsLocation &location() const { return m_location; }
    // The last value read from, or written to, the hand-over key "unhide"; a reload keeps it.
    const QString &unhideValue() const { return m_unhideValue; }
    void setUnhideValue(const QString &value) { m_unhideValue = value; }

    // Typed access, one reader and one setter per key, named after it; the key list says how each
    // type reads and writes its text. The setters store (see store()) unless asked to wait for a Save.
#define VEYRA_TYPED_ACCESS(name, fileName, defaultValue, type)                          \
    auto name() const {                                                                 \
        return read##type(Key::name);                                                   \
    }                                                                                   \
    void name(type##Value value, ChangeOrigin origin, Persist persist = Persist::Now) { \
        store(Key::name, textOf##type(value), origin, persist);                         \
    }
    VEYRA_SETTING_KEYS(VEYRA_TYPED_ACCESS)
#undef VEYRA_TYPED_ACCESS

    // The text each type is written as.
    static QString textOfFlag(bool on) {
        return on ? QStringLiteral("1") : QStringLiteral("0");
    }
    static QString textOfNotZero(bool on) {
        return textOfFlag(on);
    }
    static QString textOfChoice(int item) {
        return QString::number(item);
    }
    static QString textOfTrueFalse(bool on) {
        return on ? QStringLiteral("true") : QStringLiteral("false");
    }
    static QString textOfBoolean(bool on) {
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    static QString textOfNumber(double value);
    static QString textOfText(const QString &text) {
        return text;
    }

    // Locked in place: by any value of preventDragging but "0" (the menu's Lock Widget item turns
    // the lock on for any value but "1").
    bool dragPrevented() const {
        return readNotZero(Key::preventDragging);
    }

    // The readings of a text, for values that are not (yet) settings, such as a control's.
    static bool flagOf(const QString &text) {
        return text == QLatin1String("1");
    }
    static bool booleanOf(const QString &text);

Q_SIGNALS:
    void changed(veyra::Key key, veyra::ChangeOrigin origin);

private:
    bool readFlag(Key key) const {
        return flagOf(text(key));
    }
    bool readNotZero(Key key) const {
        return text(key) != QLatin1String("0");
    }
    int readChoice(Key key) const;
    bool readTrueFalse(Key key) const {
        return text(key) == QLatin1String("true");
    }
    bool readBoolean(Key key) const {
        return booleanOf(text(key));
    }
    double readNumber(Key key) const;
    const QString &readText(Key key) const {
        return text(key);
    }

    std::array<QString, kSettingKeys.size()> m_values;
    SettingsLocation m_location;
    QString m_unhideValue;
};

// The program's settings: those of the program host, for the code that is not handed them (the
// settings file's procedures, the readers below), or the "object not set" failure when none exist.
Settings &settings();

// The text of a key.
inline const QString &setting(Key key) {
    return settings().text(key);
}
// Sets a key in memory (see Settings::set).
inline void setSetting(Key key, const QString &value, ChangeOrigin origin) {
    settings().set(key, value, origin);
}

// The key of a name as the settings file spells it (exact, case-sensitive), for code that works from
// names, such as tables of cases; nothing for a name that is not a key.
std::optional<Key> keyNamed(const QString &name);

}  // namespace veyra
