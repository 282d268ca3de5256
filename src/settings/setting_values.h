#pragma once
// The settings variables: one text per key of the key list.
#include <QString>
#include <optional>

#include "settings/setting_keys.h"

namespace veyra {

// The variable of a key.
QString &setting(Key key);

// The key of a name as the settings file spells it (exact, case-sensitive), for code that works from
// names, such as tables of cases; nothing for a name that is not a key.
std::optional<Key> keyNamed(const QString &name);

// Empties every settings variable.
void clearSettingVars();

}  // namespace veyra
