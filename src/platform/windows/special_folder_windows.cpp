/*
 * Reads the APPDATA folder from the environment, cleaned and backslashed; empty when unset.
 */
#include <QDir>

#include "platform/special_folder.h"

namespace veyra::platform {

QString roamingAppDataFolder() {
    const QString appData = qEnvironmentVariable("APPDATA");
    return appData.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(appData));
}

}  // namespace veyra::platform
