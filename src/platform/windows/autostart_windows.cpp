/*
 * Starts the program with the user's desktop through a value under the current user's Run registry
 * key; there is no autostart entry file here, so its path is empty.
 */
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "platform/autostart.h"

namespace veyra::platform {

QString autostartEntryPath() {
    return QString();
}

QString desktopEntryExec(const QString &program) {
    return u'"' + program + u'"';
}

bool setStartWithDesktop(bool on, const QString &programPath) {
    QSettings run(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"),
                  QSettings::NativeFormat);
    // Switched off, the value stays with empty data rather than being deleted.
    const QString folder = QDir::toNativeSeparators(QFileInfo(programPath).absolutePath());
    // For programPath C:/Apps/x.exe the data becomes "C:\Apps\planet.exe", quoted so a folder with
    // spaces stays one path.
    run.setValue(QStringLiteral("planetWidget"),
                 on ? QStringLiteral("\"%1\\planet.exe\"").arg(folder) : QString());
    run.sync();
    return run.status() == QSettings::NoError;
}

}  // namespace veyra::platform
