// Start-up against the settings file: a first start without a folder, a second start, how values
// read from the file end up in the settings variables and the widget, and the "unhide" hand-over.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <map>
#include <memory>

#include "platform/dialogs.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// The preferences window, loaded hidden at start, reports a stored value its control cannot show;
// nothing else may speak at start.
bool onlyPreferencesReports() {
    // Returns false at the first shown text that does not name adjustPrefsControls of planetPrefs.
    for (const QString &text : shownTexts())
        if (!text.contains(QLatin1String("in procedure adjustPrefsControls of Form planetPrefs")))
            return false;
    // Also returns true when no text was shown at all.
    return true;
}

// Every key the start-up read fills in, in the order it reads them, with the value an empty key takes
// (and "" for a key that stays empty).
const struct {
    // Each row holds the test row's name, the key, and the value validateInputs gives that key
    // when it is empty; "" marks a key it leaves empty.
    const char *row, *key, *value;
} kDefaults[] = {
    {"start with the system is on", "startup", "1"},
    {"all functions are on", "gaugeFunctions", "1"},
    {"the planet selection is 0", "planetSelection", "0"},
    {"tooltips are on", "enableTooltips", "1"},
    {"balloon tooltips are on", "enableBalloonTooltips", "1"},
    {"there is no taskbar button", "showTaskbar", "0"},
    {"the size is 25 percent", "gaugeSize", "25"},
    {"the wheel direction is the second item", "scrollWheelDirection", "1"},
    {"no orientation hides the widget", "aspectHidden", "0"},
    {"the position choice is disabled", "widgetPosition", "0"},
    {"landscape placement is off", "widgetLandscape", "0"},
    {"portrait placement is off", "widgetPortrait", "0"},
    {"the landscape left edge stays empty", "landscapeHoffset", ""},
    {"the landscape top edge stays empty", "landscapeYoffset", ""},
    {"the portrait left edge stays empty", "portraitHoffset", ""},
    {"the portrait top edge stays empty", "portraitYoffset", ""},
    {"the vertical percentage stays empty", "vLocationPercPrefValue", ""},
    {"the horizontal percentage stays empty", "hLocationPercPrefValue", ""},
    {"the preferences font is times new roman", "prefsFont", "times new roman"},
    {"the preferences font size is 8", "prefsFontSize", "8"},
    {"the preferences font is not italic", "prefsFontItalics", "false"},
    {"the preferences font colour is 0", "prefsFontColour", "0"},
    {"sounds are on", "enableSounds", "1"},
    {"debug mode is off", "debug", "0"},
    {"there is no double-click command", "dblClickCommand", ""},
    {"there is no file to open", "openFile", ""},
    {"there is no editor", "defaultEditor", ""},
    {"the saved left edge stays empty", "maximiseFormX", ""},
    {"the saved top edge stays empty", "maximiseFormY", ""},
    {"the first tab is general", "lastSelectedTab", "general"},
    {"the theme is dark", "skinTheme", "dark"},
    {"the window level is normal", "windowLevel", "1"},
    {"dragging is allowed", "preventDragging", "0"},
    {"the opacity is 100 percent", "opacity", "100"},
    {"the widget is not hidden", "widgetHidden", "0"},
    {"a hide lasts one minute", "hidingTime", "0"},
    {"the mouse is not ignored", "ignoreMouse", "0"},
    {"it is a first run", "firstTimeRun", "true"},
};

}  // namespace

// Each slot either starts the program against a prepared settings location, or works on the
// in-memory settings and calls validateInputs directly. It then compares the settings, the widget,
// the file's bytes and the shown messages.
class SettingsStartupTest : public ProgramSuite {
    Q_OBJECT

private:
    // Moves the config location of the suite to the given path. The tests that use "not/there/yet"
    // check that this path does not exist yet.
    void useConfigBelow(const QString &path) { setUpTest(path); }

private Q_SLOTS:
    // Three XDG_CONFIG_HOME cases that must be ignored: unset, empty and relative.
    void withoutAUsableXdgConfigHomeTheSettingsLiveInTheHomeConfigFolder_data() {
        QTest::addColumn<QByteArray>("configHome");
        // A null array means the variable is unset (see the isNull test below), which is different
        // from the empty one in the next row.
        QTest::newRow("unset, as on most desktops") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("relative, which the rules say to ignore") << QByteArray("relative/config");
    }
    void withoutAUsableXdgConfigHomeTheSettingsLiveInTheHomeConfigFolder() {
        QFETCH(QByteArray, configHome);
        // A fake HOME under the fixture root, so the fallback folder is made inside the test area.
        const QString home = m_config->root() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(home));
        // The old HOME is kept and put back only after the program has stopped, so later code sees
        // the real home again.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);

        // The path is taken while the program runs, then the program stops before HOME is
        // restored.
        startProgramInProcess();
        const QString used = settings().location().file;
        stopProgramInProcess();
        qputenv("HOME", oldHome);

        // With no usable XDG_CONFIG_HOME, the base-directory rule falls back to $HOME/.config,
        // with the Veyra folder and settings.ini below it.
        QCOMPARE(used, home + QStringLiteral("/.config/Veyra/settings.ini"));
        // The start wrote firstTimeRun=false into that file, which proves the file was really
        // used.
        QCOMPARE(platform::readProfileString(used, kSettingsSection, QStringLiteral("firstTimeRun")),
                 QStringLiteral("false"));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // Runs only the first two start-up steps, so the file is made but nothing is read or written
    // into it.
    void settingsFileIsCreatedEmptyInNewNestedFolders() {
        useConfigBelow(QStringLiteral("not/there/yet"));
        // Precondition: the nested config folders do not exist before the call.
        QVERIFY(!QFileInfo::exists(m_config->configHome()));

        initialiseGlobalVars();
        findOrCreateSettingsFile();

        // Finding the file records its path and section, makes every missing folder, and leaves a
        // file of zero bytes.
        QCOMPARE(settings().location().file, settingsFilePath());
        QVERIFY(QFileInfo(m_config->configHome() + QStringLiteral("/Veyra")).isDir());
        QVERIFY(QFileInfo(settingsFilePath()).isFile());
        QCOMPARE(QFileInfo(settingsFilePath()).size(), 0);
        QCOMPARE(settings().location().section, QStringLiteral("Software\\Veyra"));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // A settings.ini that is a link to a file not made yet: the start creates the file through the
    // link without a word; only a target that cannot be created is reported.
    void aSettingsLinkWhoseTargetIsMissing_data() {
        // One row with the link target's folder in place, one without.
        QTest::addColumn<bool>("targetFolderExists");
        QTest::newRow("into an existing folder, the file is created through the link") << true;
        QTest::newRow("into a missing folder, the start says it cannot create it") << false;
    }
    void aSettingsLinkWhoseTargetIsMissing() {
        QFETCH(bool, targetFolderExists);
        useConfigBelow(QStringLiteral("config"));
        const QString target = m_config->root() + QStringLiteral("/kept/settings.ini");
        // The target's folder is made only in the first row, and the target file itself never is.
        if (targetFolderExists) QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        // The folder of the link has to exist before the link can be made in it.
        QVERIFY(QDir().mkpath(QFileInfo(settingsFilePath()).absolutePath()));
        // Makes settingsFilePath() a symbolic link that points at the target.
        QVERIFY(QFile::link(target, settingsFilePath()));

        startProgramInProcess();

        // Joins every shown message so that either branch can search or print them.
        const QString shown = shownTexts().join('\n');
        // In both rows the link is still a link, not replaced by a regular file.
        QVERIFY(QFileInfo(settingsFilePath()).isSymLink());
        if (targetFolderExists) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            QCOMPARE(platform::readProfileString(target, kSettingsSection, QStringLiteral("firstTimeRun")),
                     QStringLiteral("false"));
        } else {
            // The single report has to carry both "Error 75" and the procedure name
            // getToolSettingsFile.
            QVERIFY2(shown.contains(QLatin1String("Error 75")) &&
                         shown.contains(QLatin1String("getToolSettingsFile")),
                     qPrintable(shown));
            // The failed start did not create the target by any other route.
            QVERIFY(!QFileInfo::exists(target));
        }
    }

    // On a first start into folders that do not exist yet, the only writes are the shade and the
    // cleared first-run flag.
    void firstStartWritesOnlyTheShadeAndFirstTimeRunFalse() {
        useConfigBelow(QStringLiteral("not/there/yet"));

        startProgramInProcess();

        QVERIFY(!programEnded());
        QVERIFY(planetForm() && planetForm()->isVisible());
        QCOMPARE(setting(Key::firstTimeRun), QStringLiteral("false"));
        // The exact bytes: the header, then skinTheme and firstTimeRun in that order, with LF line
        // ends and nothing else.
        QCOMPARE(readFile(settingsFilePath()),
                 QByteArray("[Software\\Veyra]\nskinTheme=dark\nfirstTimeRun=false\n"));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // One row for each entry of kDefaults, in table order.
    void emptySettingTakesItsDefault_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        for (const auto &row : kDefaults) QTest::newRow(row.row) << row.key << row.value;
    }
    void emptySettingTakesItsDefault() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Clearing empties every setting, so validateInputs treats each key as empty.
        settings().clear();

        validateInputs();

        QCOMPARE(settingNamed(key), expected);
    }

    // Uses the same rows as the defaults test, so every key is also checked with a filled value.
    void filledSettingKeepsItsValue_data() { emptySettingTakesItsDefault_data(); }
    void filledSettingKeepsItsValue() {
        QFETCH(QString, key);
        settings().clear();
        // A value that is not in any list of allowed values: validateInputs only fills empty keys,
        // so this one has to survive.
        setSettingNamed(key, QStringLiteral("not a listed value"));

        validateInputs();

        QCOMPARE(settingNamed(key), QStringLiteral("not a listed value"));
    }

    // After a first start every key holds its default, except firstTimeRun, which the start has
    // already cleared.
    void firstStartRunsOnTheDefaults() {
        useConfigBelow(QStringLiteral("not/there/yet"));

        startProgramInProcess();

        // Gathers the table's keys in table order, for the order check after the loop.
        QStringList keys;
        for (const auto &row : kDefaults) {
            keys.append(QString::fromLatin1(row.key));
            // The first start has opened the preferences window, so it is no longer the first run.
            const QString expected = keys.last() == QLatin1String("firstTimeRun")
                                         ? QStringLiteral("false")
                                         : QString::fromUtf8(row.value);
            // Compares "key=value" strings so that a failure names the key as well as the value.
            QCOMPARE(keys.last() + '=' + settingNamed(keys.last()), keys.last() + '=' + expected);
        }
        // And the table names every key, in the order they are read.
        QStringList declared;
        // The keys in the order kSettingKeys declares them.
        for (const SettingKey &key : kSettingKeys) declared.append(QString::fromLatin1(key.name));
        // Equal lists prove that the table has every declared key, no extra ones, and the same
        // order.
        QCOMPARE(keys, declared);
    }

    // The defaults reach the widget: size 25 is a zoom of 0.25, opacity 100 is 1.0, the wheel
    // direction reads "down", and the planet is neither locked nor hidden.
    void firstStartAppliesTheDefaultsToTheWidget() {
        useConfigBelow(QStringLiteral("not/there/yet"));

        startProgramInProcess();

        QVERIFY(planet());
        QCOMPARE(planet()->zoom(), 0.25);
        QCOMPARE(planet()->opacity(), 1.0);
        QCOMPARE(planet()->zoomDirection(), QStringLiteral("down"));
        QVERIFY(!planet()->locked());
        QVERIFY(!planet()->hidden());
    }

    // A first start in the default location creates and writes the file. A second start has to
    // find the flag false and leave every byte as it was.
    void secondStartKeepsFirstTimeRunFalse() {
        startProgramInProcess();
        stopProgramInProcess();
        // The file's bytes after the first run, kept to compare with after the second.
        const QByteArray afterFirst = readFile(settingsFilePath());

        startProgramInProcess();

        QCOMPARE(setting(Key::firstTimeRun), QStringLiteral("false"));
        QCOMPARE(storedSetting(QStringLiteral("firstTimeRun")), QStringLiteral("false"));
        QCOMPARE(readFile(settingsFilePath()), afterFirst);
    }

    void valueFromTheFileBecomesTheSetting_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Empty, missing and blank-only gaugeSize all take 25, while a value in the file is kept.
        // Out-of-range opacity and windowLevel are not clamped at start.
        QTest::newRow("an empty gaugeSize takes its default") << QByteArray("gaugeSize=\n") << "gaugeSize"
                                                              << "25";
        QTest::newRow("a missing gaugeSize takes its default") << QByteArray("opacity=80\n") << "gaugeSize"
                                                               << "25";
        QTest::newRow("a gaugeSize of blanks takes its default")
            << QByteArray("gaugeSize=   \n") << "gaugeSize"
            << "25";
        QTest::newRow("a gaugeSize in the file is used") << QByteArray("gaugeSize=40\n") << "gaugeSize"
                                                         << "40";
        QTest::newRow("an opacity of 250 is left unchanged") << QByteArray("opacity=250\n") << "opacity"
                                                             << "250";
        QTest::newRow("a windowLevel of 7 is left unchanged")
            << QByteArray("windowLevel=7\n") << "windowLevel"
            << "7";
        // widgetHidden=1 is reset to 0 in memory at start, and firstTimeRun=true becomes false
        // once the start has run.
        QTest::newRow("a widgetHidden of 1 in the file starts as 0")
            << QByteArray("widgetHidden=1\n") << "widgetHidden"
            << "0";
        QTest::newRow("a firstTimeRun of true becomes false")
            << QByteArray("firstTimeRun=true\n") << "firstTimeRun"
            << "false";
        // 600 'x' characters whose first three are replaced by "abc", so the expected prefix shows
        // where the value begins.
        const QByteArray longValue = QByteArray(600, 'x').replace(0, 3, "abc");
        // The value comes back cut to its first 499 characters.
        QTest::newRow("a value of 600 characters comes back as its first 499")
            << "dblClickCommand=" + longValue + '\n'
            << "dblClickCommand" << QString::fromLatin1(longValue.left(499));
    }
    void valueFromTheFileBecomesTheSetting() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // firstTimeRun=false goes first so the start is not a first run, and the row's lines
        // follow in the same section.
        QVERIFY(writeSettingsLines("firstTimeRun=false\n" + lines));

        startProgramInProcess();

        QCOMPARE(settingNamed(key), expected);
        // Odd stored values may make the preferences window report that a control cannot show
        // them. Any other message fails the test.
        QVERIFY2(onlyPreferencesReports(), qPrintable(shownTexts().join('\n')));
    }

    // A hidden flag in the file does not hide the widget at start, and the opacity of 70 still
    // applies as 0.7.
    void widgetHiddenInTheFileDoesNotHideTheWidget() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\nwidgetHidden=1\nopacity=70\n"));

        startProgramInProcess();

        QVERIFY(!planet()->hidden());
        QCOMPARE(planet()->opacity(), 0.7);
        QVERIFY(planetForm()->isVisible());
        // The start does not write its 0 back: the file keeps widgetHidden=1.
        QCOMPARE(storedSetting(QStringLiteral("widgetHidden")), QStringLiteral("1"));
    }

    // Out-of-range values are used as they come: opacity 250 draws at 2.5, and gaugeSize 500 gives
    // a zoom of 1.2. A windowLevel of 7 leaves the form at the Normal level.
    void outOfRangeValuesStartTheWidgetAsTheyAre() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\nopacity=250\nwindowLevel=7\ngaugeSize=500\n"));

        startProgramInProcess();

        QCOMPARE(planet()->opacity(), 2.5);
        QCOMPARE(planet()->zoom(), 1.2);
        QCOMPARE(planetForm()->level(), rt::WidgetForm::Level::Normal);
        QVERIFY2(onlyPreferencesReports(), qPrintable(shownTexts().join('\n')));
    }

    // Only the exact, case-sensitive text "unhide" with nothing before or after it hands over.
    // Every other command line starts normally.
    void commandLineDecidesTheHandOver_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("exactly unhide hands over and ends") << "unhide" << true;
        QTest::newRow("Unhide in another case starts normally") << "Unhide" << false;
        QTest::newRow("unhide with a further argument starts normally") << "unhide foo" << false;
        QTest::newRow("unhide with a blank before it starts normally") << " unhide" << false;
        QTest::newRow("an empty command line starts normally") << "" << false;
    }
    void commandLineDecidesTheHandOver() {
        QFETCH(QString, commandLine);
        QFETCH(bool, handsOver);
        QVERIFY(writeSettingsLines("firstTimeRun=false\n"));

        // The command line under test is passed into the start.
        startProgramInProcess(commandLine);

        // A hand-over ends the program, and a normal start keeps it running.
        QCOMPARE(programEnded(), handsOver);
        if (handsOver) {
            // The hand-over writes unhide=true and the position, with a leading blank, and never
            // creates the planet window.
            QCOMPARE(storedSetting(QStringLiteral("unhide")), QStringLiteral("true"));
            // rawStoredSetting returns an optional, which keeps the leading blank and tells an
            // absent key apart from an empty one.
            QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                     std::optional<QString>(QStringLiteral(" 0")));
            QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")),
                     std::optional<QString>(QStringLiteral(" 0")));
            QVERIFY(!planetWindow());
        } else {
            // A normal start writes neither the unhide key nor a position.
            QCOMPARE(rawStoredSetting(QStringLiteral("unhide")), std::nullopt);
            QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")), std::nullopt);
            QVERIFY(planetForm() && planetForm()->isVisible());
        }
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // A position saved as 140.0 and 90.0 is written back on hand-over as " 140" and " 90", with
    // the leading blank and without the decimals.
    void handOverWritesThePositionThisCopyHad() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\nmaximiseFormX=140.0\nmaximiseFormY=90.0\n"));

        startProgramInProcess(QStringLiteral("unhide"));

        QVERIFY(programEnded());
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral(" 140")));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")),
                 std::optional<QString>(QStringLiteral(" 90")));
    }

    // Each key reads its text by its own rule; the italic flag reads what the font dialog writes.
    void typedReadingsFollowEachKeysRule_data() {
        // Each row sets one key's text and gives the boolean its typed getter should return.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("the italic flag as the font dialog writes it, True, is on") << "prefsFontItalics"
                                                                                   << "True" << true;
        QTest::newRow("the italic flag as its default is spelt, true, is on") << "prefsFontItalics"
                                                                              << "true" << true;
        QTest::newRow("the italic flag False is off") << "prefsFontItalics"
                                                      << "False" << false;
        // The first-run flag compares case-sensitively, so "True" is not on, while the italic flag
        // accepts both "True" and "true".
        QTest::newRow("the first-run flag True is not exactly true") << "firstTimeRun"
                                                                     << "True" << false;
        // A value of 2 counts as on for the taskbar but not for sounds, so each getter applies its
        // own rule.
        QTest::newRow("a taskbar value of 2 shows the button") << "showTaskbar"
                                                               << "2" << true;
        QTest::newRow("a taskbar value of 0 shows none") << "showTaskbar"
                                                         << "0" << false;
        QTest::newRow("a sounds value of 2 is not on") << "enableSounds"
                                                       << "2" << false;
    }
    void typedReadingsFollowEachKeysRule() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, on);
        // Sets the text in memory only; no program is started for this test.
        setSettingNamed(key, text);
        const Settings &stored = settings();
        // All four readings are taken, and at(key) picks the one that belongs to the row.
        const std::map<QString, bool> readings{{"prefsFontItalics", stored.prefsFontItalics()},
                                               {"firstTimeRun", stored.firstTimeRun()},
                                               {"showTaskbar", stored.showTaskbar()},
                                               {"enableSounds", stored.enableSounds()}};
        QCOMPARE(readings.at(key), on);
    }

    void aTypedSetterWritesTheKeyAtOnceAndAnnouncesOnlyAChange() {
        startWith({{"prefsFontItalics", "false"}, {"gaugeSize", "25"}});
        int announced = 0;
        // Counts only change signals for the two keys under test. The connection is kept so it can
        // be dropped before the local counter goes out of scope.
        const auto connection = connect(&settings(), &Settings::changed, this, [&announced](Key key) {
            if (key == Key::prefsFontItalics || key == Key::planetSizePercent) ++announced;
        });

        // The setter writes at once, spelling the flag "True", and announces the change once.
        settings().prefsFontItalics(true, ChangeOrigin::Preferences);
        QCOMPARE(storedSetting("prefsFontItalics"), QStringLiteral("True"));
        QVERIFY(settings().prefsFontItalics());
        QCOMPARE(announced, 1);

        // Written again (another copy may have written the file meanwhile), but nothing changed.
        QVERIFY(writeSettingsLines("prefsFontItalics=False\n"));
        settings().prefsFontItalics(true, ChangeOrigin::Preferences);
        QCOMPARE(storedSetting("prefsFontItalics"), QStringLiteral("True"));
        QCOMPARE(announced, 1);

        // A change that waits for a Save stays in memory.
        settings().planetSizePercent(40, ChangeOrigin::Wheel, Persist::AtSave);
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("40"));
        QCOMPARE(storedSetting("gaugeSize"), QString());
        QCOMPARE(announced, 2);
        // Disconnects so the lambda, which holds a reference to the local counter, cannot run
        // after the test returns.
        disconnect(connection);
    }
};

QTEST_MAIN(SettingsStartupTest)
#include "settings_startup_test.moc"
