/*
 * Holds every setting's text in one process-wide hash, made on first use with each table key
 * mapped to empty; clearing empties values and keeps keys.
 */
#include "app/settings_vars.h"

#include <QHash>

#include "app/settings_keys.h"

namespace veyra {
namespace {

QHash<QString, QString> &vars() {
    static QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const SettingKey &key : kSettingKeys) t.insert(QString::fromLatin1(key.name), QString());
        return t;
    }();
    return table;
}

}  // namespace

QString &setting(const QString &key) {
    // Unknown keys are inserted empty.
    return vars()[key];
}

void clearSettingVars() {
    for (auto it = vars().begin(); it != vars().end(); ++it) it.value().clear();
}

}  // namespace veyra
