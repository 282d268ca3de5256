#pragma once
// The settings file: where it lives, reading every key into the settings variables, completing them
// with their defaults, and reading or writing one key.
#include <QString>
#include <memory>
#include <optional>

#include "settings/setting_keys.h"

namespace veyra {

inline constexpr int kAppDataFolderId = 26;
// The longest value that reads back whole from the file; a longer one comes back cut.
inline constexpr int kSettingValueMaxChars = 499;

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

// A key of the file kept as last read, read again only when the file is not the file last read. A
// reader that comes all day goes by the file's size and time stamp; one that comes only when something
// in the folder changed (perhaps only a writer's lock file) by its identity and status change as well,
// since a rewrite to the same size can fall within one tick of the file system's clock.
class FileKeyReader {
public:
    enum class Reread { OnNewSizeOrTime, OnAnyChange };
    explicit FileKeyReader(FileKey key);
    ~FileKeyReader();
    QString read(Reread reread);

private:
    struct Stamp;
    FileKey m_key;
    std::unique_ptr<Stamp> m_stamp;
    QString m_value;
};

bool fileExists(const QString &path);
bool folderExists(const QString &path);
QString specialFolder(int folderId);

}  // namespace veyra
