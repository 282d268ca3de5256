#include "settings/setting_values.h"

namespace veyra {
namespace {

std::array<QString, kSettingKeys.size()> &values() {
    static std::array<QString, kSettingKeys.size()> table;
    return table;
}

}  // namespace

QString &setting(Key key) {
    return values()[static_cast<std::size_t>(key)];
}

std::optional<Key> keyNamed(const QString &name) {
    for (const SettingKey &entry : kSettingKeys)
        if (name == QLatin1String(entry.name)) return entry.key;
    return std::nullopt;
}

void clearSettingVars() {
    for (QString &value : values()) value.clear();
}

}  // namespace veyra
