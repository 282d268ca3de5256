#pragma once
// The program run inside a test: a settings folder of its own, a chosen settings file and a faked
// screen, reading the settings file back, and reaching the program's live objects afterwards.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "app/background_timers.h"
#include "app/program.h"
#include "menu/context_menu.h"
#include "platform/dialogs.h"
#include "platform/file_change_watch.h"
#include "platform/profile_file.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_change_watch.h"
#include "platform/screen_metrics.h"
#include "settings/setting_values.h"
#include "support/test_support.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra::test {

inline const QString kSettingsSection = QStringLiteral("Software\\Veyra");

// ---- The settings file ----

// The settings variable of a key named in a table of cases. A name that is not a key stops the test
// run at once, so a misspelt row cannot pass by reading a variable that nothing else uses.
inline Key keyOfName(const QString &name) {
    const std::optional<Key> key = keyNamed(name);
    if (!key) qFatal("\"%s\" is not a settings key", qPrintable(name));
    return *key;
}
inline const QString &settingNamed(const QString &name) {
    return setting(keyOfName(name));
}
// Sets a setting as the program itself would, outside any window.
inline void setSettingNamed(const QString &name, const QString &value) {
    setSetting(keyOfName(name), value, ChangeOrigin::Program);
}

using SettingsRows = QList<QPair<QString, QString>>;

// Puts the given keys into the settings file the program will read (an earlier file is replaced).
inline bool writeSettingsFile(const SettingsRows &values) {
    const QString path = settingsFilePath();
    QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    for (const auto &[key, value] : values)
        if (!platform::writeProfileString(path, kSettingsSection, key, value)) return false;
    return true;
}

// Writes the program's section with the given "key=value" lines as the whole settings file.
inline bool writeSettingsLines(const QByteArray &lines) {
    return writeFile(settingsFilePath(), "[Software\\Veyra]\n" + lines);
}

// A value as the program reads it (blanks around it dropped).
inline QString storedSetting(const QString &key) {
    return platform::readProfileString(settingsFilePath(), kSettingsSection, key);
}

// A value exactly as its line holds it (a leading blank kept), or nothing when there is no line.
inline std::optional<QString> rawStoredSetting(const QString &key) {
    const QRegularExpression line(QStringLiteral("^%1=(.*?)\\r?$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(readFile(settingsFilePath())));
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// What can be seen of a file from outside: its bytes and when it was last written or replaced.
struct FileState {
    QByteArray content;
    QDateTime modified;
    QDateTime created;
    bool operator==(const FileState &other) const = default;
};

inline FileState fileState(const QString &path) {
    const QFileInfo info(path);
    return {readFile(path), info.lastModified(), info.birthTime()};
}

// ---- Starting and ending a run ----

inline void fakeScreen(int widthPx, int heightPx, double dpi = 96.0) {
    platform::overrideScreenMetrics(platform::ScreenMetrics{widthPx, heightPx, dpi, dpi});
}

// A start as the user would make it: this settings file, this screen. It is not the first run unless
// the rows say so with firstTimeRun=true, since a first run opens the preferences window over whatever
// the test is about. A file that cannot be written ends the test run at once: the program would start
// from the defaults and the test would check something other than what it says.
inline void startWith(SettingsRows values, int widthPx = 1920, int heightPx = 1080, double dpi = 96.0) {
    const bool firstRunNamed = std::any_of(values.cbegin(), values.cend(), [](const auto &row) {
        return row.first == QLatin1String("firstTimeRun");
    });
    if (!firstRunNamed) values.prepend({QStringLiteral("firstTimeRun"), QStringLiteral("false")});
    if (!writeSettingsFile(values))
        qFatal("the settings file %s could not be written", qPrintable(settingsFilePath()));
    fakeScreen(widthPx, heightPx, dpi);
    dialogs::clearShownBoxes();
    startProgramInProcess();
}

// Unloads everything and forgets the faked screen, the settings file and the boxes shown.
inline void endRun() {
    stopProgramInProcess();
    platform::overrideScreenMetrics(std::nullopt);
    platform::overrideMonitors(std::nullopt);
    platform::FileChangeWatch::refuseWatchesForTesting(false);
    platform::ScreenChangeWatch::overrideReportsChanges(std::nullopt);
    dialogs::clearShownBoxes();
    QFile::remove(settingsFilePath());
}

// Points XDG_CONFIG_HOME at a path below a new temporary folder (created only when the program makes
// it) for as long as it lives, so that a test starts without a settings folder of its own; at its end
// the run is ended and the old value put back.
class ScratchConfig {
public:
    explicit ScratchConfig(const QString &configBelowRoot = QStringLiteral("config"))
        : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")), m_configHome(m_root.filePath(configBelowRoot)) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
        dialogs::clearShownBoxes();
    }
    ~ScratchConfig() {
        endRun();
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        // Tests make folders and files read-only; give write access back so they can be removed.
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(m_root.path(), writable);
        QDirIterator it(m_root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) QFile::setPermissions(it.next(), writable);
    }
    ScratchConfig(const ScratchConfig &) = delete;
    ScratchConfig &operator=(const ScratchConfig &) = delete;

    bool isValid() const { return m_root.isValid(); }
    QString root() const { return m_root.path(); }
    QString configHome() const { return m_configHome; }

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfigHome;
    QString m_configHome;
};

// ---- The program's objects ----

inline PlanetWindow *planetWindow() {
    return runningProgram() ? &runningProgram()->window() : nullptr;
}
inline rt::WidgetForm *planetForm() {
    return planetWindow() ? planetWindow()->planetForm() : nullptr;
}
inline rt::WidgetForm *aboutForm() {
    return planetWindow() ? planetWindow()->aboutForm() : nullptr;
}
inline PlanetWidget *planet() {
    return planetWindow() ? planetWindow()->planet() : nullptr;
}
inline AboutOverlay *about() {
    return planetWindow() ? planetWindow()->about() : nullptr;
}
inline ContextMenu &menu() {
    return requireProgram().menu();
}
inline BackgroundTimers &timers() {
    return requireProgram().timers();
}
inline const platform::ScreenMeasure &measuredScreen() {
    return requireProgram().screen();
}

}  // namespace veyra::test
