#pragma once
// Helpers for the suites that run the program inside the test process: a settings folder of its own for
// every test, reading the settings file back (parsed and byte for byte), and the program's live objects.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "app/globals.h"
#include "platform/profile_file.h"
#include "support/test_support.h"
#include "widget/cf_main.h"
#include "widget/cw_planet.h"

namespace veyra::test {

inline QString settingsSectionName() {
    return QStringLiteral("Software\\Veyra");
}

// Points XDG_CONFIG_HOME at a path below a new temporary folder (created only when asked) and puts the
// old value back afterwards, so every test starts without a settings folder of its own.
class ScratchConfig {
public:
    explicit ScratchConfig(const QString &configBelowRoot = QStringLiteral("config"))
        : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")), m_configHome(m_root.filePath(configBelowRoot)) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
    }
    ~ScratchConfig() {
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        // Tests make folders and files read-only; give write access back so they can be removed.
        QDirIterator it(m_root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        QFile::setPermissions(m_root.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        while (it.hasNext())
            QFile::setPermissions(it.next(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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

// Writes the program's section with the given "key=value" lines as the whole settings file.
inline bool writeSettingsLines(const QByteArray &lines) {
    return writeFile(settingsFilePath(), "[Software\\Veyra]\n" + lines);
}

// A value as the program reads it (blanks around it dropped).
inline QString iniValue(const QString &key) {
    return platform::readProfileString(settingsFilePath(), settingsSectionName(), key);
}

// A value exactly as its line holds it (a leading blank kept), or nothing when there is no line.
inline std::optional<QString> rawIniValue(const QString &key) {
    const QRegularExpression line(QStringLiteral("^%1=(.*?)\\r?$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(readFile(settingsFilePath())));
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// Drops the offscreen platform's complaint about raising windows, which every start-up would repeat.
inline void quietOffscreenWarnings() {
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text == QLatin1String("This plugin does not support raise()")) return;
            if (previous) previous(type, context, text);
        });
}

inline CfMain *mainOwner() {
    return objects().fMain;
}
inline rt::WidgetForm *planetForm() {
    return objects().fMain ? objects().fMain->planetForm() : nullptr;
}
inline CwPlanet *planetWidget() {
    return objects().planetWidget;
}

}  // namespace veyra::test
