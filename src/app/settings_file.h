#pragma once
// The settings file: where it lives, reading every key into the settings variables, completing them
// with their defaults, and reading or writing one key.
#include <QString>
#include <optional>

namespace veyra {

inline constexpr int kAppDataFolderId = 26;

void initialiseGlobalVars();
void getToolSettingsFile();
void readSettingsFile(const QString &section, const QString &file);
void validateInputs();
void checkFirstTime();

QString fGetINISetting(const QString &section, const QString &key, const QString &file);
// std::nullopt removes the key. A failed write is silent; the variable keeps its new value.
void sPutINISetting(const QString &section, const QString &key, const std::optional<QString> &value,
                    const QString &file);

// Shorthands for the program's own section and file.
QString readSetting(const QString &key);
void writeSetting(const QString &key, const std::optional<QString> &value);
// Writes the settings variable of the key to the file.
void writeSettingVar(const char *key);

bool fFExists(const QString &path);
bool fDirExists(const QString &path);
QString fSpecialFolder(int folderId);

}  // namespace veyra
