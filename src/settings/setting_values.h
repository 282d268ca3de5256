#pragma once
// The settings as the program holds them: the exact text of every key of the key list, typed readings
// of that text, and one signal for every change, saying where the change came from.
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

class Settings : public QObject {
    Q_OBJECT
public:
    // The exact text of a key, as read or as last set.
    const QString &text(Key key) const { return m_values[static_cast<std::size_t>(key)]; }
    // Sets the text; a change (and only a change) is announced.
    void set(Key key, const QString &value, ChangeOrigin origin);
    // Empties every key, without announcing it: nothing that shows a setting outlives a reload.
    void clear();

    // Typed readings, one per key, named after it: a Flag is on only for exactly "1", a TrueFalse only
    // for exactly "true", a Number is the lenient number at the start of the text.
#define VEYRA_TYPED_READER(name, defaultValue, type) \
    auto name() const {                              \
        return read##type(Key::name);                \
    }
    VEYRA_SETTING_KEYS(VEYRA_TYPED_READER)
#undef VEYRA_TYPED_READER

Q_SIGNALS:
    void changed(veyra::Key key, veyra::ChangeOrigin origin);

private:
    bool readFlag(Key key) const {
        return text(key) == QLatin1String("1");
    }
    bool readTrueFalse(Key key) const {
        return text(key) == QLatin1String("true");
    }
    double readNumber(Key key) const;
    const QString &readText(Key key) const {
        return text(key);
    }

    std::array<QString, kSettingKeys.size()> m_values;
};

// The program's settings, for the whole life of the process.
Settings &settings();

// The text of a key.
inline const QString &setting(Key key) {
    return settings().text(key);
}
inline void setSetting(Key key, const QString &value, ChangeOrigin origin) {
    settings().set(key, value, origin);
}

// The key of a name as the settings file spells it (exact, case-sensitive), for code that works from
// names, such as tables of cases; nothing for a name that is not a key.
std::optional<Key> keyNamed(const QString &name);

}  // namespace veyra
