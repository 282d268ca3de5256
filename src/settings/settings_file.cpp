#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/error_report.h"
#include "platform/profile_file.h"
#include "platform/special_folder.h"
#include "settings/program_state.h"
#include "settings/setting_values.h"

namespace veyra {

void initialiseGlobalVars() {
    trappedVoid(procedures::modMain::initialiseGlobalVars, [] {
        ProgramState &state = programState();
        const QString keepUnhide = state.unhideValue;
        state = ProgramState();
        state.unhideValue = keepUnhide;
        state.appSubFolder = QStringLiteral("\\Veyra");
        state.settingsSection = QStringLiteral("Software") + state.appSubFolder;
        settings().clear();
    });
}

QString specialFolder(int folderId) {
    return trapped(procedures::Module1::fSpecialFolder, [folderId] {
        if (folderId != kAppDataFolderId) return QString();
        QString folder = platform::roamingAppDataFolder();
        if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
        return folder;
    });
}

bool fileExists(const QString &path) {
    return trapped(procedures::Module1::fFExists, [&path] {
        const QFileInfo info(path);
        return !path.isEmpty() && info.exists() && !info.isDir();
    });
}

bool folderExists(const QString &path) {
    return trapped(procedures::Module1::fDirExists,
                   [&path] { return !path.isEmpty() && QFileInfo(path).isDir(); });
}

void findOrCreateSettingsFile() {
    trappedVoid(procedures::modMain::getToolSettingsFile, [] {
        ProgramState &state = programState();
        // The sub-folder is kept in its Windows spelling; on disk it is a folder of that name.
        const QString subFolder = state.appSubFolder.mid(1);
        state.settingsDir = specialFolder(kAppDataFolderId) + QDir::separator() + subFolder;
        state.settingsFile = state.settingsDir + QDir::separator() + QStringLiteral("settings.ini");
        // Parents too: a fresh account may have no config folder yet.
        if (!folderExists(state.settingsDir) && !QDir().mkpath(state.settingsDir))
            throw ProgramError(errors::kPathFileAccess,
                               QStringLiteral("Path/File access error: cannot create the folder %1")
                                   .arg(QDir::toNativeSeparators(state.settingsDir)));
        if (!fileExists(state.settingsFile)) {
            QFile file(state.settingsFile);
            // Appending never empties a file that appeared meanwhile, and unlike an exclusive creation
            // it follows a link whose target is still missing, creating the target as the writes will.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                throw ProgramError(errors::kPathFileAccess,
                                   QStringLiteral("Path/File access error: cannot create %1")
                                       .arg(QDir::toNativeSeparators(state.settingsFile)));
        }
    });
}

void readSettingsFile(const QString &section, const QString &file) {
    trappedVoid(procedures::modMain::readSettingsFile, [&] {
        if (!fileExists(file)) return;
        const platform::ProfileSnapshot snapshot = platform::ProfileSnapshot::load(file);
        for (const SettingKey &key : kSettingKeys) {
            // Whatever the file says, the widget always starts visible.
            setSetting(key.key,
                       key.key == Key::widgetHidden ? QStringLiteral("0")
                                                    : snapshot.value(section, QString::fromLatin1(key.name)),
                       ChangeOrigin::File);
        }
    });
}

void validateInputs() {
    trappedVoid(procedures::modMain::validateInputs, [] {
        for (const SettingKey &key : kSettingKeys) {
            if (key.defaultValue == nullptr) continue;
            if (setting(key.key).isEmpty())
                setSetting(key.key, QString::fromLatin1(key.defaultValue), ChangeOrigin::Program);
        }
    });
}

void checkFirstTime() {
    trappedVoid(procedures::modMain::checkFirstTime, [] {
        if (setting(Key::firstTimeRun) != QLatin1String("true")) return;
        setSetting(Key::firstTimeRun, QStringLiteral("false"), ChangeOrigin::Program);
        writeSettingVar(Key::firstTimeRun);
    });
}

QString getIniSetting(const QString &section, const QString &key, const QString &file) {
    return trapped(procedures::Module1::fGetINISetting,
                   [&] { return platform::readProfileString(file, section, key); });
}

void putIniSetting(const QString &section, const QString &key, const std::optional<QString> &value,
                   const QString &file) {
    trappedVoid(procedures::Module1::sPutINISetting,
                [&] { platform::writeProfileString(file, section, key, value); });
}

namespace {

QString readNamed(const char *key) {
    return getIniSetting(programState().settingsSection, QString::fromLatin1(key),
                         programState().settingsFile);
}

void writeNamed(const char *key, const std::optional<QString> &value) {
    putIniSetting(programState().settingsSection, QString::fromLatin1(key), value,
                  programState().settingsFile);
}

}  // namespace

QString readSetting(Key key) {
    return readNamed(keyName(key));
}
QString readSetting(FileKey key) {
    return readNamed(keyName(key));
}
void writeSetting(Key key, const std::optional<QString> &value) {
    writeNamed(keyName(key), value);
}
void writeSetting(FileKey key, const std::optional<QString> &value) {
    writeNamed(keyName(key), value);
}

void writeSettingVar(Key key) {
    writeSetting(key, setting(key));
}

}  // namespace veyra
