#pragma once
// The settings variables: one text per key of the key table, named after the key.
#include <QString>

namespace veyra {

// The variable of a key. Keys are the exact, case-sensitive names of the key table.
QString &setting(const QString &key);
inline QString &setting(const char *key) {
    return setting(QString::fromLatin1(key));
}

// Empties every settings variable.
void clearSettingVars();

}  // namespace veyra
