// Save and Close of the preferences window: what Save copies, writes and applies, the file it leaves,
// the start-with-the-desktop entry, Close dropping what waited for Save, and the stored values a
// control cannot show.
#include <QFile>
#include <QtTest>

#include "platform/autostart.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_support.h"
#include "settings/program_state.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

class PrefsSaveTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void saveWritesEachControlsValue_data() {
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("a ticked box is stored as 1") << "chkEnableSounds"
                                                     << "1"
                                                     << "enableSounds";
        QTest::newRow("an unticked box is stored as 0") << "chkEnableTooltips"
                                                        << "0"
                                                        << "enableTooltips";
        QTest::newRow("the size slider is stored as its position") << "sliGaugeSize"
                                                                   << "140"
                                                                   << "gaugeSize";
        QTest::newRow("a list is stored as the chosen position") << "cmbHidingTime"
                                                                 << "4"
                                                                 << "hidingTime";
        QTest::newRow("a text box is stored as typed") << "txtOpenFile"
                                                       << "/tmp/notes.txt"
                                                       << "openFile";
        QTest::newRow("letters in a position box are stored as typed") << "txtLandscapeHoffset"
                                                                       << "12px"
                                                                       << "landscapeHoffset";
        QTest::newRow("a portrait top position is stored too") << "txtPortraitYoffset"
                                                               << "480"
                                                               << "portraitYoffset";
        QTest::newRow("a landscape top position is stored too") << "txtLandscapeVoffset"
                                                                << "66"
                                                                << "landscapeYoffset";
    }
    void saveWritesEachControlsValue() {
        QFETCH(QString, controlName);
        QFETCH(QString, value);
        QFETCH(QString, key);
        startWith(
            {{"firstTimeRun", "false"}, {"enableSounds", "0"}, {"enableTooltips", "1"}, {"gaugeSize", "30"}});
        setControl(controlName, value);
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting(key), value);
        QCOMPARE(settingNamed(key), value);
        QVERIFY(!saveEnabled());
    }

    void saveAppliesEverythingToTheWidget() {
        startWith({{"firstTimeRun", "false"}, {"showTaskbar", "0"}, {"windowLevel", "1"}});
        setControl("chkShowTaskbar", "1");
        setControl("cmbWindowLevel", "2");
        QVERIFY(!planetForm()->taskbarButton());
        prefsWindow()->onSaveClicked();
        QVERIFY(planetForm()->taskbarButton());
        QCOMPARE(planetForm()->level(), rt::WidgetForm::Level::Top);
    }

    void saveLeavesTheFileAsTheSingleWritesWould() {
        startWith({{"firstTimeRun", "false"}, {"gaugeSize", "30"}});
        prefsWindow()->onSaveClicked();
        for (const Key key : prefs::savedKeys())
            QCOMPARE(rawStoredSetting(QLatin1String(keyName(key))).value_or("<missing>"), setting(key));
    }

    void closeDropsWhatWaitedForSave() {
        startWith({{"firstTimeRun", "false"}, {"enableSounds", "1"}, {"gaugeSize", "30"}});
        setControl("chkEnableSounds", "0");
        setControl("sliGaugeSize", "80");
        prefsWindow()->onCloseClicked();
        QCOMPARE(setting(Key::enableSounds), QStringLiteral("1"));
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("1"));
        QCOMPARE(storedSetting("gaugeSize"), QStringLiteral("30"));
        QCOMPARE(planet()->zoom(), 0.8);
    }

    void saveWritesTheAutostartEntry_data() {
        QTest::addColumn<QString>("startup");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("ticked, the entry starts the widget") << "1" << false;
        QTest::newRow("unticked, the entry stays but is hidden") << "0" << true;
    }
    void saveWritesTheAutostartEntry() {
        QFETCH(QString, startup);
        QFETCH(bool, hidden);
        startWith({{"firstTimeRun", "false"}, {"startup", startup == "1" ? "0" : "1"}});
        setControl("chkGenStartup", startup);
        prefsWindow()->onSaveClicked();
        const QString entry = QString::fromUtf8(readFile(platform::autostartEntryPath()));
        QVERIFY2(platform::autostartEntryPath().endsWith("/autostart/planetWidget.desktop"),
                 qPrintable(platform::autostartEntryPath()));
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        QVERIFY(entry.contains("\nName=Veyra\n"));
        QVERIFY(entry.contains(
            "\nExec=" + platform::desktopEntryExec(QCoreApplication::applicationFilePath()) + "\n"));
        QCOMPARE(entry.contains("\nHidden=true\n"), hidden);
    }

    void theExecLineQuotesReservedCharacters_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("a plain path is quoted whole") << "/opt/veyra/planet"
                                                      << "\"/opt/veyra/planet\"";
        QTest::newRow("a blank stays inside the quotes") << "/opt/my apps/planet"
                                                         << "\"/opt/my apps/planet\"";
        QTest::newRow("a dollar sign takes an escaped backslash") << "/opt/a$b/planet"
                                                                  << "\"/opt/a\\\\$b/planet\"";
        QTest::newRow("a percent sign is doubled") << "/opt/100%/planet"
                                                   << "\"/opt/100%%/planet\"";
    }
    void theExecLineQuotesReservedCharacters() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(platform::desktopEntryExec(program), exec);
    }

    void aStoredValueTheControlCannotTakeIsReportedAndKept_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("a list position past the last item") << "aspectHidden"
                                                            << "9";
        QTest::newRow("a check value other than 0, 1 or 2") << "enableSounds"
                                                            << "7";
        QTest::newRow("a slider value above its range") << "gaugeSize"
                                                        << "500";
        QTest::newRow("a slider value below its range") << "gaugeSize"
                                                        << "3";
    }
    void aStoredValueTheControlCannotTakeIsReportedAndKept() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        startWith({{"firstTimeRun", "false"}, {key, value}, {"hidingTime", "3"}, {"ignoreMouse", "1"}});
        // Reported when the window is built, at its first opening.
        QVERIFY(shownTexts().isEmpty());
        openPrefs();
        QVERIFY2(
            shownTexts().join('\n').contains(
                "Error 380 (Invalid property value) in procedure adjustPrefsControls of Form planetPrefs"),
            qPrintable(shownTexts().join('\n')));
        // The controls after it are still filled.
        QCOMPARE(storedForm("chkIgnoreMouse"), QStringLiteral("1"));
        QCOMPARE(storedForm("cmbHidingTime"), QStringLiteral("3"));
        QVERIFY(saveEnabled());
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting(key), value);
    }

    void aControlTheUserSetsAfterAnUnshownValueIsSaved() {
        startWith({{"firstTimeRun", "false"}, {"hidingTime", "9"}});
        setControl("cmbHidingTime", "2");
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting("hidingTime"), QStringLiteral("2"));
    }

    void saveWithTheSettingsFileDeletedMakesItAgain_data() {
        QTest::addColumn<bool>("folderToo");
        QTest::newRow("with the file deleted") << false;
        QTest::newRow("with its whole folder deleted") << true;
    }
    void saveWithTheSettingsFileDeletedMakesItAgain() {
        QFETCH(bool, folderToo);
        startWith({{"firstTimeRun", "false"}});
        const QString file = programState().settingsFile;
        QVERIFY(QFile::remove(file));
        if (folderToo) QVERIFY(QDir(programState().settingsDir).removeRecursively());
        setControl("sliGaugeSize", "77");
        prefsWindow()->onSaveClicked();
        QVERIFY(QFile::exists(file));
        QCOMPARE(storedSetting("gaugeSize"), QStringLiteral("77"));
        QVERIFY(shownTexts().isEmpty());
    }

    void saveIntoAnUnwritableFileSaysSo() {
        startWith({{"firstTimeRun", "false"}});
        QFile::setPermissions(programState().settingsFile, QFileDevice::ReadOwner);
        prefsWindow()->onSaveClicked();
        QVERIFY2(shownTexts().join('\n').contains("could not be saved"), qPrintable(shownTexts().join('\n')));
    }
};

QTEST_MAIN(PrefsSaveTest)
#include "prefs_save_test.moc"
