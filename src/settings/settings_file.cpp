/*
 * Finds the settings file and moves keys between it and the Settings, each procedure run inside
 * trapped or trappedVoid under its procedure id. The start-up procedures build on each other's
 * state: findOrCreateSettingsFile makes the paths from the sub-folder initialiseGlobalVars sets,
 * readSettingsFile fills every listed key from one snapshot, validateInputs fills in defaults only
 * where that left a key empty, and checkFirstTime reads the completed firstTimeRun. Single keys go
 * through getIniSetting and putIniSetting with the location's section and file, and FileKeyReader
 * caches one file-only key by the file's stamp.
 */
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/error_report.h"
#include "platform/profile_file.h"
#include "platform/profile_regular_file.h"
#include "platform/special_folder.h"
#include "settings/setting_values.h"

namespace veyra {

// The settings' limit on value length must equal what the profile layer reads back, or a value of
// the allowed length could come back cut.
static_assert(kSettingValueMaxChars == platform::kProfileValueMaxChars);

void initialiseGlobalVars() {
    trappedVoid(procedures::modMain::initialiseGlobalVars, [] {
        SettingsLocation &location = settings().location();
        // Resetting the whole location empties folder and file too, which findOrCreateSettingsFile
        // then builds from subFolder; the section becomes "Software\Veyra".
        location = SettingsLocation();
        location.subFolder = QStringLiteral("\\Veyra");
        location.section = QStringLiteral("Software") + location.subFolder;
        // Emptied without signals, so the values that follow come from the file and the defaults.
        settings().clear();
    });
}

QString specialFolder(int folderId) {
    return trapped(procedures::Module1::fSpecialFolder, [folderId] {
        // Only the application-data id is answered; any other id gives an empty folder. One
        // trailing separator is cut so that callers can append their own.
        if (folderId != kAppDataFolderId) return QString();
        QString folder = platform::roamingAppDataFolder();
        if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
        return folder;
    });
}

struct FileKeyReader::Stamp {
    platform::profile::FileStamp stamp;
};

FileKeyReader::FileKeyReader(FileKey key) : m_key(key) {}

FileKeyReader::~FileKeyReader() = default;

QString FileKeyReader::read(Reread reread) {
    // The stamp is taken before the read, so a change made during the read shows as a new stamp
    // next time and is read again rather than missed; the first call always reads, as no stamp is
    // kept yet.
    const platform::profile::FileStamp stamp = platform::profile::fileStamp(settings().location().file);
    const auto sameFile = [reread](const platform::profile::FileStamp &a,
                                   const platform::profile::FileStamp &b) {
        if (reread == Reread::OnAnyChange) return a == b;
        // OnNewSizeOrTime compares only existence, size and modification time; OnAnyChange
        // compares the whole stamp, whatever more it holds.
        return a.exists == b.exists && a.bytes == b.bytes && a.modifiedNs == b.modifiedNs;
    };
    if (!m_stamp || !sameFile(m_stamp->stamp, stamp)) {
        m_value = readSetting(m_key);
        m_stamp = std::make_unique<Stamp>(Stamp{stamp});
    }
    return m_value;
}

bool fileExists(const QString &path) {
    return trapped(procedures::Module1::fFExists, [&path] {
        const QFileInfo info(path);
        // An empty path and a folder both count as missing.
        return !path.isEmpty() && info.exists() && !info.isDir();
    });
}

bool folderExists(const QString &path) {
    return trapped(procedures::Module1::fDirExists,
                   [&path] { return !path.isEmpty() && QFileInfo(path).isDir(); });
}

void findOrCreateSettingsFile() {
    trappedVoid(procedures::modMain::getToolSettingsFile, [] {
        SettingsLocation &state = settings().location();
        // The sub-folder is kept in its Windows spelling; on disk it is a folder of that name.
        const QString subFolder = state.subFolder.mid(1);
        state.folder = specialFolder(kAppDataFolderId) + QDir::separator() + subFolder;
        state.file = state.folder + QDir::separator() + QStringLiteral("settings.ini");
        // Parents too: a fresh account may have no config folder yet.
        if (!folderExists(state.folder) && !QDir().mkpath(state.folder))
            throw ProgramError(errors::kPathFileAccess,
                               QStringLiteral("Path/File access error: cannot create the folder %1")
                                   .arg(QDir::toNativeSeparators(state.folder)));
        // The file is only opened and closed here, so a missing one is made empty; its contents
        // come from the later key writes.
        if (!fileExists(state.file)) {
            QFile file(state.file);
            // Appending never empties a file that appeared meanwhile, and unlike an exclusive creation
            // it follows a link whose target is still missing, creating the target as the writes will.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                throw ProgramError(errors::kPathFileAccess,
                                   QStringLiteral("Path/File access error: cannot create %1")
                                       .arg(QDir::toNativeSeparators(state.file)));
        }
    });
}

void readSettingsFile(const QString &section, const QString &file) {
    trappedVoid(procedures::modMain::readSettingsFile, [&] {
        // A missing file leaves every value as it was, empty after initialiseGlobalVars, so
        // validateInputs then supplies the defaults.
        if (!fileExists(file)) return;
        // One snapshot serves every key, so all are read from the same state of the file, in the
        // list's order and with origin File.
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
            // Keys without a default keep an empty value, and only empty text is replaced: an
            // empty planetSizePercent becomes "25", while " " is kept.
            if (key.defaultValue == nullptr) continue;
            if (setting(key.key).isEmpty())
                setSetting(key.key, QString::fromLatin1(key.defaultValue), ChangeOrigin::Program);
        }
    });
}

void checkFirstTime() {
    trappedVoid(procedures::modMain::checkFirstTime, [] {
        // On only for exactly "true"; the setter stores by default, so "false" reaches the file at
        // once and later starts return here.
        if (!settings().firstTimeRun()) return;
        settings().firstTimeRun(false, ChangeOrigin::Program);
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

// The section and file are taken from the location at each call, so these follow the paths
// findOrCreateSettingsFile set.
QString readNamed(const char *key) {
    return getIniSetting(settings().location().section, QString::fromLatin1(key), settings().location().file);
}

void writeNamed(const char *key, const std::optional<QString> &value) {
    putIniSetting(settings().location().section, QString::fromLatin1(key), value, settings().location().file);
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

}  // namespace veyra
