// Save and Close of the preferences window: what Save copies, writes and applies, the file it leaves,
// the start-with-the-desktop entry, Close dropping what waited for Save, and the stored values a
// control cannot show.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/autostart.h"
#include "platform/profile_file.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// The keys of the settings file, in the order of their lines.
QStringList keysInFile() {
    // The pattern takes, at the start of each line, a run of characters with no '=', '[' or line
    // break that is followed by '='; section headers and lines without '=' give no key, and
    // MultilineOption lets ^ match after every newline.
    QStringList keys;
    static const QRegularExpression line(QStringLiteral("^([^=\\[\\r\\n]+)="),
                                         QRegularExpression::MultilineOption);
    // The whole settings file is read at once and decoded as UTF-8, and the keys are collected in
    // the order their lines appear.
    for (auto it = line.globalMatch(QString::fromUtf8(readFile(settingsFilePath()))); it.hasNext();)
        keys.append(it.next().captured(1));
    return keys;
}

}  // namespace

// Each test begins with startWith, which gives the settings the test starts from. It then drives
// the preferences window through its controls and checks the file, the in-memory settings and the
// widget.
class PrefsSaveTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void saveWritesEachControlsValue_data() {
        QTest::addColumn<prefs::Ctl>("controlName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        // Each row's value differs from the starting value set in the test below, so every Save
        // has a change to write.
        QTest::newRow("a ticked box is stored as 1") << prefs::Ctl::chkEnableSounds << "1"
                                                     << "enableSounds";
        QTest::newRow("an unticked box is stored as 0") << prefs::Ctl::chkEnableTooltips << "0"
                                                        << "enableTooltips";
        QTest::newRow("the size slider is stored as its position") << prefs::Ctl::sliGaugeSize << "110"
                                                                   << "gaugeSize";
        QTest::newRow("a list is stored as the chosen position") << prefs::Ctl::cmbHidingTime << "4"
                                                                 << "hidingTime";
        QTest::newRow("a text box is stored as typed") << prefs::Ctl::txtOpenFile << "/tmp/notes.txt"
                                                       << "openFile";
        // The position boxes are not checked as numbers: "12px" is written just as it was typed.
        QTest::newRow("letters in a position box are stored as typed")
            << prefs::Ctl::txtLandscapeHoffset << "12px"
            << "landscapeHoffset";
        QTest::newRow("a portrait top position is stored too") << prefs::Ctl::txtPortraitYoffset << "480"
                                                               << "portraitYoffset";
        // The control named with Voffset writes the key landscapeYoffset.
        QTest::newRow("a landscape top position is stored too") << prefs::Ctl::txtLandscapeVoffset << "66"
                                                                << "landscapeYoffset";
    }
    void saveWritesEachControlsValue() {
        QFETCH(prefs::Ctl, controlName);
        QFETCH(QString, value);
        QFETCH(QString, key);
        // These starting values differ from the rows': enableSounds goes from 0 to 1,
        // enableTooltips from 1 to 0 and gaugeSize from 30 to 110.
        startWith({{"enableSounds", "0"}, {"enableTooltips", "1"}, {"gaugeSize", "30"}});
        setControl(controlName, value);
        prefsWindow()->onSaveClicked();
        // storedSetting reads the file and settingNamed the in-memory setting; both must hold the
        // new value, and Save turns itself off once nothing is pending.
        QCOMPARE(storedSetting(key), value);
        QCOMPARE(settingNamed(key), value);
        QVERIFY(!saveEnabled());
    }

    void saveAppliesEverythingToTheWidget() {
        startWith({{"showTaskbar", "0"}, {"windowLevel", "1"}});
        setControl(prefs::Ctl::chkShowTaskbar, "1");
        setControl(prefs::Ctl::cmbWindowLevel, "2");
        // Before Save the edited controls have not reached the widget, so there is no taskbar
        // button yet.
        QVERIFY(!planetForm()->taskbarButton());
        prefsWindow()->onSaveClicked();
        QVERIFY(planetForm()->taskbarButton());
        // A window level of 2 maps to Level::Top; the failed-save test shows that 1 is
        // Level::Normal.
        QCOMPARE(planetForm()->level(), rt::WidgetForm::Level::Top);
    }

    // Save writes the window's keys in this order, then the four position boxes, so that a position
    // typed and saved comes back after a restart; each line holds its setting as a single write would.
    void saveWritesItsKeysInOrderEachAsItsSetting() {
        const QStringList savedInOrder{"enableTooltips",
                                       "enableBalloonTooltips",
                                       "showTaskbar",
                                       "gaugeSize",
                                       "scrollWheelDirection",
                                       "gaugeFunctions",
                                       "planetSelection",
                                       "aspectHidden",
                                       "widgetPosition",
                                       "widgetLandscape",
                                       "widgetPortrait",
                                       "prefsFont",
                                       "prefsFontSize",
                                       "prefsFontItalics",
                                       "prefsFontColour",
                                       "windowLevel",
                                       "preventDragging",
                                       "opacity",
                                       "widgetHidden",
                                       "hidingTime",
                                       "ignoreMouse",
                                       "startup",
                                       "enableSounds",
                                       "lastSelectedTab",
                                       "debug",
                                       "dblClickCommand",
                                       "openFile",
                                       "defaultEditor",
                                       "maximiseFormX",
                                       "maximiseFormY",
                                       "landscapeHoffset",
                                       "landscapeYoffset",
                                       "portraitHoffset",
                                       "portraitYoffset"};
        // Only gaugeSize is in the file at first, so it shows that a key already present keeps its
        // line.
        startWith({{"gaugeSize", "30"}});
        openPrefs();
        const QStringList before = keysInFile();
        QVERIFY(before.contains("gaugeSize"));

        prefsWindow()->onSaveClicked();

        // The lines that were there stay where they were; the new ones follow in the order written.
        const QStringList after = keysInFile();
        QCOMPARE(after.mid(0, before.size()), before);
        QStringList added;
        // Keys that Save writes and that were absent before are expected to be appended in
        // savedInOrder's order; gaugeSize, already present, is neither moved nor repeated.
        for (const QString &key : savedInOrder)
            if (!before.contains(key)) added.append(key);
        QCOMPARE(after.mid(before.size()), added);
        // The key prefix puts the key's name into any failure message, and "<missing>" marks a key
        // that Save did not write at all.
        for (const QString &key : savedInOrder)
            QCOMPARE(key + '=' + rawStoredSetting(key).value_or("<missing>"), key + '=' + settingNamed(key));
    }

    void closeDropsWhatWaitedForSave() {
        startWith({{"enableSounds", "1"}, {"gaugeSize", "30"}});
        setControl(prefs::Ctl::chkEnableSounds, "0");
        setControl(prefs::Ctl::sliGaugeSize, "80");
        prefsWindow()->onCloseClicked();
        // setting reads the in-memory value and storedSetting the file; neither takes the unticked
        // box.
        QCOMPARE(setting(Key::enableSounds), QStringLiteral("1"));
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("1"));
        QCOMPARE(storedSetting("gaugeSize"), QStringLiteral("30"));
        // The zoom of 0.8 matches the slider's 80, so the slider's effect stays on the planet
        // after Close even though the file keeps 30.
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
        // The starting value is the opposite of the row's value, so Save has a change to write.
        startWith({{"startup", startup == "1" ? "0" : "1"}});
        setControl(prefs::Ctl::chkGenStartup, startup);
        prefsWindow()->onSaveClicked();
        const QString entry = QString::fromUtf8(readFile(platform::autostartEntryPath()));
        // The path's ending is checked on its own, and the full path is shown if the check fails.
        QVERIFY2(platform::autostartEntryPath().endsWith("/autostart/planetWidget.desktop"),
                 qPrintable(platform::autostartEntryPath()));
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("\nType=Application\n"));
        QVERIFY(entry.contains("\nName=Veyra\n"));
        QVERIFY(entry.contains(
            "\nExec=" + platform::desktopEntryExec(QCoreApplication::applicationFilePath()) + "\n"));
        // Matching between newlines counts only a whole Hidden=true line.
        QCOMPARE(entry.contains("\nHidden=true\n"), hidden);
    }

    void theExecLineQuotesReservedCharacters_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        // A path with nothing to escape is still wrapped in double quotes.
        QTest::newRow("a plain path is quoted whole") << "/opt/veyra/planet"
                                                      << "\"/opt/veyra/planet\"";
        QTest::newRow("a blank stays inside the quotes") << "/opt/my apps/planet"
                                                         << "\"/opt/my apps/planet\"";
        // The file is expected to hold two backslashes before the dollar sign: the backslash that
        // escapes the dollar inside the quotes is itself doubled by the desktop file's string
        // escaping.
        QTest::newRow("a dollar sign takes an escaped backslash") << "/opt/a$b/planet"
                                                                  << "\"/opt/a\\\\$b/planet\"";
        // The '%' becomes "%%" and the quoted program is preceded by env.
        QTest::newRow("a percent sign is doubled, behind env so that GLib finds a program to launch")
            << "/opt/100%/planet"
            << "env \"/opt/100%%/planet\"";
        // The expected text holds a backslash followed by n, not a newline, so the Exec line stays
        // one line.
        QTest::newRow("a line break is spelt as the string escape, so the line does not end")
            << "/opt/a\nb/planet"
            << "\"/opt/a\\nb/planet\"";
        QTest::newRow("a tab is spelt as the string escape") << "/opt/a\tb/planet"
                                                             << "\"/opt/a\\tb/planet\"";
    }
    void theExecLineQuotesReservedCharacters() {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(platform::desktopEntryExec(program), exec);
    }

    // A program folder whose name holds a line break, a tab or a '%': the entry Save writes is one a
    // desktop accepts and launches. Checked with the desktop-file tools themselves where they are
    // installed.
    void anAutostartEntryForAnyFolderNameIsValidAndLaunches_data() {
        QTest::addColumn<QString>("folderName");
        QTest::newRow("a line break in the folder name") << "line\nbreak";
        QTest::newRow("a tab in the folder name") << "tab\there";
        QTest::newRow("a percent sign in the folder name") << "100%";
        QTest::newRow("blanks, quotes and a dollar sign") << "my \"apps\" $HOME";
    }
    void anAutostartEntryForAnyFolderNameIsValidAndLaunches() {
        QFETCH(QString, folderName);
        // QTemporaryDir deletes the folder and the script when the test ends.
        QTemporaryDir dir;
        const QString folder = dir.filePath(folderName);
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/planet");
        // The script writes a file named after itself plus ".ran", which is how the test later
        // sees that it was launched.
        QVERIFY(writeFile(program, "#!/bin/sh\necho ran > \"$0.ran\"\n"));
        // Execute permission for the owner and for others lets the desktop launcher run the
        // script.
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther));
        // setStartWithDesktop is called directly with the script's path rather than through Save,
        // so the entry names this folder.
        QVERIFY(platform::setStartWithDesktop(true, program));
        const QString entry = platform::autostartEntryPath();
        const QByteArray text = readFile(entry);
        // One line per key: nothing in the folder name ends the Exec line early.
        QCOMPARE(text.count('\n'), 4);

        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        // The skip comes after the newline count, so that check runs even where the tools are
        // missing.
        if (validate.isEmpty() || gio.isEmpty()) QSKIP("desktop-file-validate and gio are not installed");
        QProcess check;
        check.start(validate, {entry});
        QVERIFY(check.waitForFinished(30000));
        // The validator must exit with 0 and print nothing on standard output, so warnings fail
        // too; the entry's text is shown on failure.
        QVERIFY2(check.exitCode() == 0 && check.readAll().isEmpty(), text.constData());
        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), entry});
        QVERIFY(launch.waitForFinished(30000));
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
        // gio launch can return before the script has run, so the test polls for the marker file
        // for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + QStringLiteral(".ran")), 30000);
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
        // The largest size the file may hold is 220, one below this value.
        QTest::newRow("a size one above the largest the file may hold") << "gaugeSize"
                                                                        << "221";
        QTest::newRow("a slider value below its range") << "gaugeSize"
                                                        << "3";
    }
    void aStoredValueTheControlCannotTakeIsReportedAndKept() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // hidingTime and ignoreMouse are filled after the bad key, so they show that filling goes
        // on past it.
        startWith({{key, value}, {"hidingTime", "3"}, {"ignoreMouse", "1"}});
        // Reported when the window is built, at its first opening.
        QVERIFY(shownTexts().isEmpty());
        openPrefs();
        QVERIFY2(
            shownTexts().join('\n').contains(
                "Error 380 (Invalid property value) in procedure adjustPrefsControls of Form planetPrefs"),
            qPrintable(shownTexts().join('\n')));
        // The controls after it are still filled.
        QCOMPARE(storedForm(prefs::Ctl::chkIgnoreMouse), QStringLiteral("1"));
        QCOMPARE(storedForm(prefs::Ctl::cmbHidingTime), QStringLiteral("3"));
        // Save is enabled after the error, yet the file still holds the original value after the
        // Save that follows, not the value the control holds.
        QVERIFY(saveEnabled());
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting(key), value);
    }

    void aControlTheUserSetsAfterAnUnshownValueIsSaved() {
        // 9 lies beyond hidingTime's list, the same case that the test above reports; here the
        // user's choice of 2 replaces it.
        startWith({{"hidingTime", "9"}});
        setControl(prefs::Ctl::cmbHidingTime, "2");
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
        startWith({});
        // The path is taken before the file is removed, since Save must recreate that same file.
        const QString file = settings().location().file;
        QVERIFY(QFile::remove(file));
        // Removing the folder also removes the file, which is already gone, so Save must make both
        // again.
        if (folderToo) QVERIFY(QDir(settings().location().folder).removeRecursively());
        setControl(prefs::Ctl::sliGaugeSize, "77");
        prefsWindow()->onSaveClicked();
        QVERIFY(QFile::exists(file));
        QCOMPARE(storedSetting("gaugeSize"), QStringLiteral("77"));
        // Recreating the file shows no message.
        QVERIFY(shownTexts().isEmpty());
    }

    // Save is all or nothing: when the settings file or the start with the desktop cannot be written,
    // the settings, the widget, the other of the two and the window's edits stay as they were, and Save
    // stays enabled; once the cause is gone the same Save goes through.
    void aFailedSaveChangesNothing_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("the settings file cannot be written") << "file";
        QTest::newRow("the start with the desktop cannot be written") << "autostart";
    }
    void aFailedSaveChangesNothing() {
        QFETCH(QString, failing);
        startWith({{"startup", "0"}, {"enableSounds", "1"}, {"windowLevel", "1"}});
        // A first Save with startup 0 writes both the file and a hidden autostart entry, so both
        // exist before the failure is set up.
        prefsWindow()->onSaveClicked();
        const QString entryPath = platform::autostartEntryPath();
        const QString entryFolder = QFileInfo(entryPath).absolutePath();
        const QByteArray entryBefore = readFile(entryPath);
        QVERIFY(entryBefore.contains("\nHidden=true\n"));
        setControl(prefs::Ctl::chkGenStartup, "1");
        setControl(prefs::Ctl::chkEnableSounds, "0");
        setControl(prefs::Ctl::cmbWindowLevel, "2");
        if (failing == QLatin1String("file")) {
            // Making the file read-only for its owner makes the settings write fail.
            QVERIFY(QFile::setPermissions(settings().location().file, QFileDevice::ReadOwner));
        } else {
            QVERIFY(QDir(entryFolder).removeRecursively());
            // A plain file in the folder's place stops the autostart entry from being written.
            QVERIFY(writeFile(entryFolder, "not a folder"));
        }
        // The file is read after the breakage, because the failed Save must leave it just as it is
        // now.
        const QByteArray fileBefore = readFile(settingsFilePath());
        // Earlier messages are cleared so that only this Save's messages are checked.
        dialogs::clearShownBoxes();

        prefsWindow()->onSaveClicked();

        QVERIFY2(shownTexts().join('\n').contains("could not be saved"), qPrintable(shownTexts().join('\n')));
        QVERIFY(saveEnabled());
        // The in-memory settings still hold the starting values.
        QCOMPARE(setting(Key::startWithDesktop), QStringLiteral("0"));
        QCOMPARE(setting(Key::enableSounds), QStringLiteral("1"));
        QCOMPARE(setting(Key::windowLevel), QStringLiteral("1"));
        QCOMPARE(planetForm()->level(), rt::WidgetForm::Level::Normal);
        // The window keeps the user's edits, and chkEnableSounds is still marked as unsaved.
        QCOMPARE(storedForm(prefs::Ctl::chkGenStartup), QStringLiteral("1"));
        QCOMPARE(storedForm(prefs::Ctl::chkEnableSounds), QStringLiteral("0"));
        QVERIFY(prefsWindow()->hasUnsavedEdit(prefs::Ctl::chkEnableSounds));
        // keyNamed maps each file key to its Key, so the file and the in-memory settings are
        // compared key by key.
        for (const char *key : {"startup", "enableSounds", "windowLevel"})
            QCOMPARE(storedSetting(key), setting(*keyNamed(QLatin1String(key))));
        if (failing == QLatin1String("file")) {
            // When the file fails, the autostart entry is left unwritten as well, even though it
            // could have been written.
            QCOMPARE(readFile(entryPath), entryBefore);
            QCOMPARE(readFile(settingsFilePath()), fileBefore);
            // The file is made writable again; in the other case, removing the blocking file
            // clears the way for the entry.
            QVERIFY(QFile::setPermissions(settings().location().file,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        } else {
            QVERIFY(QFile::remove(entryFolder));
        }

        dialogs::clearShownBoxes();
        prefsWindow()->onSaveClicked();
        QVERIFY2(shownTexts().isEmpty(), qPrintable(shownTexts().join('\n')));
        // The retry needs no new edits: the edits kept in the window are written, and Save turns
        // itself off.
        QVERIFY(!saveEnabled());
        QCOMPARE(storedSetting("startup"), QStringLiteral("1"));
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("0"));
        // The entry now starts the widget, so its Hidden line is gone.
        QVERIFY(!readFile(entryPath).contains("Hidden=true"));
        QCOMPARE(planetForm()->level(), rt::WidgetForm::Level::Top);
    }

    // Quotes around a value and blanks at its ends would be dropped by the next read, and the next Save
    // would make the loss lasting: such a value is written quoted, which the read drops again.
    void aValueWithQuotesOrBlanksAtItsEndsComesBackExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        // The value's own quotes are kept inside a further pair, because a read drops one outer
        // pair.
        QTest::newRow("a value in double quotes") << "\"quoted\""
                                                  << "\"\"quoted\"\"";
        QTest::newRow("a value in single quotes") << "'single'"
                                                  << "\"'single'\"";
        QTest::newRow("a leading blank") << " leading"
                                         << "\" leading\"";
        QTest::newRow("a trailing blank") << "trailing "
                                          << "\"trailing \"";
        // Written without a wrapping pair, it still reads back as typed, because the read leaves a
        // lone quote in place.
        QTest::newRow("a quote at one end only is written as it is") << "\"open"
                                                                     << "\"open";
        QTest::newRow("a plain value is written as it is") << "xterm -e top"
                                                           << "xterm -e top";
    }
    void aValueWithQuotesOrBlanksAtItsEndsComesBackExactly() {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        startWith({});
        setControl(prefs::Ctl::txtDblClickCommand, typed);
        prefsWindow()->onSaveClicked();
        // rawStoredSetting gives the text of the line as written, and storedSetting gives what a
        // read returns.
        QCOMPARE(rawStoredSetting("dblClickCommand").value_or("<missing>"), line);
        QCOMPARE(storedSetting("dblClickCommand"), typed);

        // The next start reads it back as typed, and a Save writes it the same way again.
        stopProgramInProcess();
        startProgramInProcess();
        QCOMPARE(setting(Key::doubleClickCommand), typed);
        QCOMPARE(storedForm(prefs::Ctl::txtDblClickCommand), typed);
        prefsWindow()->onSaveClicked();
        // The second Save must write the same line as the first, so repeated saves add no further
        // quotes.
        QCOMPARE(rawStoredSetting("dblClickCommand").value_or("<missing>"), line);
    }

    // A read gives back at most 499 characters: a text box takes no more, and what would make it longer
    // is refused whole rather than cut, so what Save writes is what the next start shows.
    void aTextBoxKeepsItsValueWhole_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typing stops at the longest value a read gives back") << "typed";
        QTest::newRow("a paste that would go beyond it is refused whole") << "pasted";
        QTest::newRow("a chosen path longer than that is refused with a message") << "chosen";
    }
    void aTextBoxKeepsItsValueWhole() {
        QFETCH(QString, how);
        startWith({});
        // The longest value a text box may hold, made of 'a' characters.
        const QString longest(platform::kProfileValueMaxChars, u'a');
        auto *box = prefsControl<QLineEdit>(prefs::Ctl::txtOpenFile);
        if (how == QLatin1String("typed")) {
            box->setText(longest.chopped(1));
            box->end(false);
            // With the box one character below the limit, typing "bc" lets in only the 'b'.
            QTest::keyClicks(box, QStringLiteral("bc"));
            QCOMPARE(box->text(), longest.chopped(1) + u'b');
        } else if (how == QLatin1String("pasted")) {
            box->setText(QStringLiteral("kept"));
            box->end(false);
            // 600 characters would pass the limit, so none of them is inserted.
            box->insert(QString(600, u'p'));
            QCOMPARE(box->text(), QStringLiteral("kept"));
            // "kept" plus the limit minus four fills the box exactly, which is allowed.
            box->insert(QString(platform::kProfileValueMaxChars - 4, u'p'));
            QCOMPARE(box->text().size(), platform::kProfileValueMaxChars);
        } else {
            box->setText(QStringLiteral("kept"));
            // The next file dialog returns a path of 601 characters.
            dialogs::queueFileChoice(u'/' + QString(600, u'c'));
            prefsControl<QPushButton>(prefs::Ctl::btnOpenFile)->click();
            QVERIFY2(shownTexts().join('\n').contains("cannot be used"), qPrintable(shownTexts().join('\n')));
            QCOMPARE(box->text(), QStringLiteral("kept"));
        }
        // Whatever the box ended with is what must come back after the restart.
        const QString shown = box->text();
        prefsWindow()->onSaveClicked();

        stopProgramInProcess();
        startProgramInProcess();
        // The open-file box is stored under the key shiftDoubleClickFile.
        QCOMPARE(setting(Key::shiftDoubleClickFile), shown);
        QCOMPARE(storedForm(prefs::Ctl::txtOpenFile), shown);
    }

    void saveIntoAnUnwritableFileSaysSo() {
        startWith({});
        // With the file read-only for its owner, the write fails.
        QFile::setPermissions(settings().location().file, QFileDevice::ReadOwner);
        prefsWindow()->onSaveClicked();
        QVERIFY2(shownTexts().join('\n').contains("could not be saved"), qPrintable(shownTexts().join('\n')));
    }
};

// QTEST_MAIN builds a QApplication, which the preferences window's widgets need.
QTEST_MAIN(PrefsSaveTest)
#include "prefs_save_test.moc"
