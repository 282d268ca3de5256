#pragma once
// The settings file: where it lives, reading every key into the settings variables, completing them
// with their defaults, and reading or writing one key.
#include <QString>
#include <optional>

#include "settings/setting_keys.h"

namespace veyra {

inline constexpr int kAppDataFolderId = 26;

void initialiseGlobalVars();
void findOrCreateSettingsFile();
void readSettingsFile(const QString &section, const QString &file);
void validateInputs();
void checkFirstTime();

QString getIniSetting(const QString &section, const QString &key, const QString &file);
// std::nullopt removes the key. A failed write is silent; the variable keeps its new value.
void putIniSetting(const QString &section, const QString &key, const std::optional<QString> &value,
                   const QString &file);

// Shorthands for the program's own section and file.
QString readSetting(Key key);
QString readSetting(FileKey key);
void writeSetting(Key key, const std::optional<QString> &value);
void writeSetting(FileKey key, const std::optional<QString> &value);
// Writes the settings variable of the key to the file.
void writeSettingVar(Key key);

bool fileExists(const QString &path);
bool folderExists(const QString &path);
QString specialFolder(int folderId);

}  // namespace veyra
