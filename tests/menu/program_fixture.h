#pragma once
// Starting the program inside a test with a chosen settings file and a faked screen, and reaching its
// objects afterwards.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include "app/globals.h"
#include "app/settings_vars.h"
#include "menu/menu_form.h"
#include "platform/dialogs.h"
#include "platform/profile_file.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_metrics.h"
#include "support/test_support.h"
#include "widget/cf_main.h"
#include "widget/cw_about.h"
#include "widget/cw_planet.h"

namespace veyra::test {

using SettingsRows = QList<QPair<QString, QString>>;

inline const QString kSettingsSection = QStringLiteral("Software\\Veyra");

// Puts the given keys into the settings file the program will read (an earlier file is replaced).
inline bool writeSettingsFile(const SettingsRows &values) {
    const QString path = settingsFilePath();
    QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    for (const auto &[key, value] : values)
        if (!platform::writeProfileString(path, kSettingsSection, key, value)) return false;
    return true;
}

inline QString storedSetting(const QString &key) {
    return platform::readProfileString(settingsFilePath(), kSettingsSection, key);
}

inline void fakeScreen(int widthPx, int heightPx, double dpi = 96.0) {
    platform::overrideScreenMetrics(platform::ScreenMetrics{widthPx, heightPx, dpi, dpi});
}

// A start as the user would make it: this settings file, this screen.
inline void startWith(const SettingsRows &values, int widthPx = 1920, int heightPx = 1080,
                      double dpi = 96.0) {
    writeSettingsFile(values);
    fakeScreen(widthPx, heightPx, dpi);
    dialogs::clearShownBoxes();
    startProgramInProcess();
}

// Unloads everything and forgets the faked screen, the settings file and the boxes shown.
inline void endRun() {
    stopProgramInProcess();
    platform::overrideScreenMetrics(std::nullopt);
    dialogs::clearShownBoxes();
    QFile::remove(settingsFilePath());
}

inline rt::WidgetForm *planetForm() {
    return objects().fMain ? objects().fMain->planetForm() : nullptr;
}
inline rt::WidgetForm *aboutForm() {
    return objects().fMain ? objects().fMain->aboutForm() : nullptr;
}
inline CwPlanet *planet() {
    return objects().planetWidget;
}
inline CwAbout *about() {
    return objects().aboutWidget;
}
inline MenuForm &menu() {
    return MenuForm::instance();
}

// The headless platform cannot raise a window and says so every time; that says nothing about the
// program, so the message is dropped and every other one still reaches the test log.
inline void muteHeadlessRaiseWarnings() {
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text == QLatin1String("This plugin does not support raise()")) return;
            if (previous) previous(type, context, text);
        });
}

// The texts of the boxes shown since the last start.
inline QStringList shownTexts() {
    QStringList texts;
    for (const dialogs::ShownBox &box : dialogs::shownBoxes()) texts.append(box.text);
    return texts;
}

}  // namespace veyra::test

namespace veyra::test {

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

}  // namespace veyra::test
