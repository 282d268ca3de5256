/*
 * Finds or makes the settings file under the roaming application-data folder, fills the settings
 * variables from it at start, gives empty ones their table defaults, and reads or writes single
 * keys in the program's section. Each public step runs inside trapped or trappedVoid under its own
 * name; a folder or file that cannot be made raises ProgramError 75. The section and file come
 * from the globals, so initialiseGlobalVars and getToolSettingsFile must run before readSetting or
 * writeSetting.
 */
#include "app/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/error_report.h"
#include "app/globals.h"
#include "app/settings_keys.h"
#include "app/settings_vars.h"
#include "platform/profile_file.h"
#include "platform/special_folder.h"

namespace veyra {

void initialiseGlobalVars() {
    trappedVoid("initialiseGlobalVars", modMain, [] {
        Globals &globals = g();
        // The unhide value survives the reset, so a value set before start-up is not lost to
        // Globals().
        const QString keepUnhide = globals.unhideValue;
        globals = Globals();
        globals.unhideValue = keepUnhide;
        globals.appSubFolder = QStringLiteral("\\Veyra");
        // The section becomes Software\Veyra, its backslash coming from appSubFolder.
        globals.settingsSection = QStringLiteral("Software") + globals.appSubFolder;
        clearSettingVars();
    });
}

QString fSpecialFolder(int folderId) {
    return trapped("fSpecialFolder", Module1, [folderId] {
        // Only the application-data id gives a folder; any other id yields an empty string.
        if (folderId != kAppDataFolderId) return QString();
        QString folder = platform::roamingAppDataFolder();
        // One trailing separator is dropped so the caller's join adds exactly one.
        if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
        return folder;
    });
}

bool fFExists(const QString &path) {
    return trapped("fFExists", Module1, [&path] {
        const QFileInfo info(path);
        // An empty path and a directory both count as absent.
        return !path.isEmpty() && info.exists() && !info.isDir();
    });
}

bool fDirExists(const QString &path) {
    return trapped("fDirExists", Module1, [&path] { return !path.isEmpty() && QFileInfo(path).isDir(); });
}

void getToolSettingsFile() {
    trappedVoid("getToolSettingsFile", modMain, [] {
        Globals &globals = g();
        // The sub-folder is kept in its Windows spelling; on disk it is a folder of that name.
        const QString subFolder = globals.appSubFolder.mid(1);
        globals.settingsDir = fSpecialFolder(kAppDataFolderId) + QDir::separator() + subFolder;
        globals.settingsFile = globals.settingsDir + QDir::separator() + QStringLiteral("settings.ini");
        // Parents too: a fresh account may have no config folder yet.
        if (!fDirExists(globals.settingsDir) && !QDir().mkpath(globals.settingsDir))
            throw ProgramError(75, QStringLiteral("Path/File access error: cannot create the folder %1")
                                       .arg(QDir::toNativeSeparators(globals.settingsDir)));
        if (!fFExists(globals.settingsFile)) {
            QFile file(globals.settingsFile);
            // NewOnly makes an empty file and fails if one appeared since the check, which also
            // raises error 75.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw ProgramError(75, QStringLiteral("Path/File access error: cannot create %1")
                                           .arg(QDir::toNativeSeparators(globals.settingsFile)));
        }
    });
}

void readSettingsFile(const QString &section, const QString &file) {
    trappedVoid("readSettingsFile", modMain, [&] {
        // With no file the variables keep whatever they hold, empty after initialiseGlobalVars.
        if (!fFExists(file)) return;
        const platform::ProfileSnapshot snapshot = platform::ProfileSnapshot::load(file);
        // Keys are read in table order, each from the one snapshot loaded above.
        for (const SettingKey &key : kSettingKeys) {
            const QString name = QString::fromLatin1(key.name);
            // Whatever the file says, the widget always starts visible.
            setting(name) =
                name == QLatin1String("widgetHidden") ? QStringLiteral("0") : snapshot.value(section, name);
        }
    });
}

void validateInputs() {
    trappedVoid("validateInputs", modMain, [] {
        for (const SettingKey &key : kSettingKeys) {
            // Keys without a default keep an empty value.
            if (key.defaultValue == nullptr) continue;
            QString &value = setting(key.name);
            if (value.isEmpty()) value = QString::fromLatin1(key.defaultValue);
        }
    });
}

void checkFirstTime() {
    trappedVoid("checkFirstTime", modMain, [] {
        // Only the exact text true counts; it is written back as false at once, so the next start
        // skips this.
        if (setting("firstTimeRun") != QLatin1String("true")) return;
        setting("firstTimeRun") = QStringLiteral("false");
        writeSettingVar("firstTimeRun");
    });
}

QString fGetINISetting(const QString &section, const QString &key, const QString &file) {
    return trapped("fGetINISetting", Module1,
                   [&] { return platform::readProfileString(file, section, key); });
}

void sPutINISetting(const QString &section, const QString &key, const std::optional<QString> &value,
                    const QString &file) {
    trappedVoid("sPutINISetting", Module1, [&] { platform::writeProfileString(file, section, key, value); });
}

QString readSetting(const QString &key) {
    // Both the section and the file path come from the globals set by the steps above.
    return fGetINISetting(g().settingsSection, key, g().settingsFile);
}

void writeSetting(const QString &key, const std::optional<QString> &value) {
    sPutINISetting(g().settingsSection, key, value, g().settingsFile);
}

void writeSettingVar(const char *key) {
    writeSetting(QString::fromLatin1(key), setting(key));
}

}  // namespace veyra
