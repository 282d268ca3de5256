#include "settings/setting_values.h"

#include "core/numeric_text.h"

namespace veyra {

void Settings::set(Key key, const QString &value, ChangeOrigin origin) {
    QString &stored = m_values[static_cast<std::size_t>(key)];
    if (stored == value) return;
    stored = value;
    Q_EMIT changed(key, origin);
}

void Settings::clear() {
    for (QString &value : m_values) value.clear();
}

double Settings::readNumber(Key key) const {
    return numericValue(text(key));
}

Settings &settings() {
    static Settings *instance = new Settings();
    return *instance;
}

std::optional<Key> keyNamed(const QString &name) {
    for (const SettingKey &entry : kSettingKeys)
        if (name == QLatin1String(entry.name)) return entry.key;
    return std::nullopt;
}

}  // namespace veyra
