// Start-up with a settings file or folder that is not what the program expects: random bytes, a huge
// file, a read-only file, and a folder that cannot be created.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/dialogs.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "support/as_nobody.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// About ten megabytes of other sections before the program's own at the very end.
QByteArray hugeSettingsFile() {
    // Twenty key lines, each a key name, "=" and forty 'v' characters, are built once and repeated
    // under every filler section.
    QByteArray keys;
    for (int key = 0; key < 20; ++key)
        keys += "key" + QByteArray::number(key) + "=" + QByteArray(40, 'v') + "\n";
    QByteArray content;
    // Reserving the limit plus 4096 bytes keeps the loop from reallocating, and the slack covers
    // the one filler section of about a kilobyte that crosses the limit.
    content.reserve(10 * 1024 * 1024 + 4096);
    // The loop stops as soon as the content reaches ten megabytes, so it ends just past that size.
    // The section number makes each filler header distinct.
    for (int section = 0; content.size() < 10 * 1024 * 1024; ++section)
        content.append("[Other\\Program ").append(QByteArray::number(section)).append("]\n").append(keys);
    // The program's section comes after all the filler, so a reader has to get through every other
    // section to find it. Its 40, 12 and 34 are the values the huge-file tests check.
    return content +
           "[Software\\Veyra]\nfirstTimeRun=false\ngaugeSize=40\nmaximiseFormX=12\nmaximiseFormY=34\n";
}

}  // namespace

// Each slot puts a settings file or an obstacle at the settings location, then starts the program
// or runs its start-up steps. It checks that the program keeps running and whether the values come
// from the file or from the defaults.
class SettingsBadInputTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // An unreadable file counts as one without the program's section. The size falls back to 25,
    // which the planet shows as a zoom of 0.25, the opacity stays 1.0, and no message box appears.
    void randomBytesStartOnTheDefaults() {
        // 64 KiB of random bytes with no usable section.
        QVERIFY(writeFile(settingsFilePath(), garbage(64 * 1024)));

        startProgramInProcess();

        QVERIFY(!programEnded());
        QVERIFY(planetForm() && planetForm()->isVisible());
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("25"));
        QCOMPARE(planet()->zoom(), 0.25);
        QCOMPARE(planet()->opacity(), 1.0);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // Writing into a file of random bytes must not rewrite or drop any of them. New data may only
    // be appended after them.
    void writeIntoRandomBytesKeepsEveryByteAndOnlyAddsItsSection() {
        const QByteArray bytes = garbage(64 * 1024);
        QVERIFY(writeFile(settingsFilePath(), bytes));

        // A first run as far as the file can tell: loading the preferences window stores its shade, and
        // start-up then writes firstTimeRun.
        startProgramInProcess();

        const QByteArray after = readFile(settingsFilePath());
        // The first bytes.size() bytes of the file must match the original exactly.
        QCOMPARE(after.left(bytes.size()), bytes);
        const QByteArray added = after.mid(bytes.size());
        // Anchored at both ends, the pattern allows an optional line break, then the header, then
        // exactly skinTheme=dark and firstTimeRun=false in that order, with CR before LF optional.
        // Anything else added makes the match fail, and the added text is printed.
        QVERIFY2(QRegularExpression(QStringLiteral("^(\\r?\\n)?\\[Software\\\\Veyra\\]\\r?\\nskinTheme="
                                                   "dark\\r?\\nfirstTimeRun=false\\r?\\n$"))
                     .match(QString::fromLatin1(added))
                     .hasMatch(),
                 added.constData());
    }

    // Crosses every declared key with five odd values. The rows are named "<key> <kind>", so there
    // are five rows per key.
    void everyKeyStartsWithOddValuesWithoutACrashOrAFloodOfBoxes_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The odd values are far beyond the int range, one below the smallest 32-bit int, text
        // that is not a number, 10 000 digits, and non-ASCII text that includes a character
        // outside the Basic Multilingual Plane.
        const QList<QPair<const char *, QString>> odd{
            {"huge", QStringLiteral("1e308")},
            {"negative", QStringLiteral("-2147483649")},
            {"not a number", QStringLiteral("abc")},
            {"10 000 characters", QString(10000, QLatin1Char('9'))},
            {"not ASCII", QStringLiteral("\u00e9\u4e16\u754c\U0001F30D")},
        };
        for (const SettingKey &key : kSettingKeys)
            for (const auto &[kind, value] : odd)
                QTest::addRow("%s %s", key.name, kind) << QString::fromLatin1(key.name) << value;
    }
    void everyKeyStartsWithOddValuesWithoutACrashOrAFloodOfBoxes() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // firstTimeRun=false goes first so the start is not a first run. The key under test
        // carries the odd value.
        QVERIFY(writeSettingsFile({{"firstTimeRun", "false"}, {key, value}}));

        startProgramInProcess();

        // Whatever the value, the start must not end the program and must leave the form visible
        // with a planet.
        QVERIFY(!programEnded());
        QVERIFY(planetForm() && planetForm()->isVisible());
        QVERIFY(planet());
        // A start shows at most one message, whatever the value.
        QVERIFY2(dialogs::shownBoxes().size() <= 1, qPrintable(shownTexts().join(QLatin1Char('\n'))));
        // The zoom and the opacity stay within what can be drawn.
        QVERIFY(planet()->zoom() >= 0.05 && planet()->zoom() <= 1.2);
        // The opacity is only required to be finite. Unlike the zoom, no range is checked.
        QVERIFY(std::isfinite(planet()->opacity()));
    }

    // What start-up does with the file: read every key, then the saved position afresh.
    void hugeSettingsFileIsReadWithItsValues() {
        // Runs the start-up steps one at a time, in the order they depend on each other. The
        // globals come first, then finding the file sets the location, and reading uses that
        // location's section and file.
        QVERIFY(writeFile(settingsFilePath(), hugeSettingsFile()));
        // Confirms the file really is at least ten megabytes before it is read.
        QVERIFY(QFileInfo(settingsFilePath()).size() >= 10 * 1024 * 1024);
        initialiseGlobalVars();
        findOrCreateSettingsFile();

        readSettingsFile(settings().location().section, settings().location().file);

        // gaugeSize=40 from the file lands under Key::planetSizePercent. maximiseFormX and
        // maximiseFormY come back through readSetting as planetLeft and planetTop.
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("40"));
        QCOMPARE(readSetting(Key::planetLeft), QStringLiteral("12"));
        QCOMPARE(readSetting(Key::planetTop), QStringLiteral("34"));
    }

    // A full start on the huge file. A size of 40 gives a zoom of 0.4, and the form is placed at
    // the saved 12, 34.
    void hugeSettingsFileStartsTheWidgetWithItsValues() {
        QVERIFY(writeFile(settingsFilePath(), hugeSettingsFile()));

        startProgramInProcess();

        QVERIFY(!programEnded());
        QCOMPARE(planet()->zoom(), 0.4);
        QCOMPARE(planetForm()->pos(), QPoint(12, 34));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void readOnlySettingsFileStartsAndIsLeftUnchanged() {
        // The file has the section and a size but no firstTimeRun key, so the start still sees a
        // first run.
        const QByteArray content("[Software\\Veyra]\ngaugeSize=30\n");
        QVERIFY(writeFile(settingsFilePath(), content));
        // Read permission only, for owner, group and others, so every write to the file fails.
        QVERIFY(QFile::setPermissions(
            settingsFilePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

        startProgramInProcess();
        // A later write of a key, as the mouse release of the widget makes.
        writeSetting(Key::planetLeft, QStringLiteral(" 12"));

        QVERIFY(!programEnded());
        // Reading still works: gaugeSize=30 gives a zoom of 0.3.
        QCOMPARE(planet()->zoom(), 0.3);
        // firstTimeRun is cleared in memory even though its write cannot reach the file.
        QCOMPARE(setting(Key::firstTimeRun), QStringLiteral("false"));
        // The file must be byte-for-byte unchanged after both the start and the later key write.
        QCOMPARE(readFile(settingsFilePath()), content);
        // The failed writes must not produce any message box.
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // Each row names an obstacle and says whether only file permissions block it, which a root
    // user would get past.
    void settingsFolderThatCannotBeCreatedIsReportedAndStartsOnDefaults_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("keptOutByPermissions");
        QTest::newRow("a regular file where the Veyra folder should be")
            << "file-as-settings-folder" << false;
        QTest::newRow("a regular file where the config folder should be") << "file-as-config-folder" << false;
        // Only this row depends on permissions, so only it is flagged.
        QTest::newRow("a config folder below a read-only folder") << "read-only-parent" << true;
        // No folder can be made below /proc, whatever the user.
        QTest::newRow("a config folder where no folder can be made, even by root")
            << "proc-file-system" << false;
    }
    void settingsFolderThatCannotBeCreatedIsReportedAndStartsOnDefaults() {
        QFETCH(QString, obstacle);
        QFETCH(bool, keptOutByPermissions);
        // Only the permissions row needs this, because root ignores permission bits.
        if (keptOutByPermissions) VEYRA_RUN_AS_NOBODY_WHEN_ROOT();
        const QString configHome = m_config->configHome();
        if (obstacle == QLatin1String("file-as-settings-folder")) {
            // A regular file sits where the Veyra folder has to go.
            QVERIFY(writeFile(configHome + QStringLiteral("/Veyra"), "not a folder"));
        } else if (obstacle == QLatin1String("file-as-config-folder")) {
            // The config home itself is a regular file, so nothing can be created below it.
            QVERIFY(writeFile(configHome, "not a folder"));
        } else if (obstacle == QLatin1String("proc-file-system")) {
            // Points the config home into /proc, where folder creation fails.
            qputenv("XDG_CONFIG_HOME", "/proc/veyra-test-config");
        } else {
            const QString locked = m_config->root() + QStringLiteral("/locked");
            QVERIFY(QDir().mkpath(locked));
            // Read and execute for the owner only: the folder can be listed and entered, but
            // nothing can be created in it.
            QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // The config home is a child of the locked folder that does not exist yet, so the
            // start has to create it and cannot.
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(locked + QStringLiteral("/config")));
            // If a probe folder can still be made, this user gets past permissions and the failure
            // cannot be shown, so the row is skipped.
            if (QDir().mkdir(locked + QStringLiteral("/probe"))) QSKIP("this user may write into any folder");
        }

        startProgramInProcess();

        QVERIFY(!programEnded());
        const QStringList texts = shownTexts();
        // Exactly one message is shown. Its text starts with "Error " and ends by naming the
        // procedure getToolSettingsFile.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("Error ")), qPrintable(texts.first()));
        QVERIFY2(
            texts.first().endsWith(QStringLiteral(") in procedure getToolSettingsFile of Module modMain")),
            qPrintable(texts.first()));
        // No settings file was created.
        QVERIFY(!QFileInfo(settingsFilePath()).isFile());
        QVERIFY(planetForm() && planetForm()->isVisible());
        // The program runs on the defaults: size 25, which is a zoom of 0.25, and opacity 100.
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("25"));
        QCOMPARE(setting(Key::opacityPercent), QStringLiteral("100"));
        QCOMPARE(planet()->zoom(), 0.25);
        // The first-run flag is still cleared in memory; its write fails without a message.
        QCOMPARE(setting(Key::firstTimeRun), QStringLiteral("false"));
    }
};

QTEST_MAIN(SettingsBadInputTest)
#include "settings_bad_input_test.moc"
