// What the menu's own items do to the widget and the settings file: lock, hide, the functions flag,
// their sounds, the program folder, the editor, the preferences window, the about overlay and reload
// (Close Widget is with the other ends of a run, in reload_shutdown_test).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/background_timers.h"
#include "app/lifecycle.h"
#include "platform/program_folder.h"
#include "prefs/prefs_support.h"
#include "settings/sounds.h"
#include "support/program_suite.h"
#include "support/recording_stand_ins.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Searches the menu's child objects (recursively, Qt's default) for an action with this object
// name and returns null when none matches, so a caller that might pass an unknown name checks the
// result before triggering.
QAction *item(const QString &name) {
    return menu().menu()->findChild<QAction *>(name);
}

// Builds the path a played sound is expected to be recorded under: sound("lock.wav") gives
// programFile("resources/sounds/lock.wav"), so the test fails if the program plays from any other
// folder.
QString sound(const char *file) {
    return programFile(QStringLiteral("resources/sounds/") + QLatin1String(file));
}

// Snapshots every visible top-level window as its class name joined to its title, sorted so that
// two snapshots compare equal whatever order the windows were created in.
QStringList visibleWindows() {
    QStringList names;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible()) names.append(window->metaObject()->className() + window->windowTitle());
    names.sort();
    return names;
}

}  // namespace

// Each test starts its own run with startWith and the settings it needs, triggers menu items, then
// checks the live widget, the live settings and the stored file together; m_desktop, inherited
// from the suite, records sounds and shell requests for the checks.
class MenuActionsTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the lock value before the first trigger and the lock and stored value
    // expected after each of two triggers; in these rows only a starting "1" makes the first
    // trigger unlock, while empty, "0" and "2" all lock first.
    void lockingTogglesTheLockAndStoresIt_data() {
        QTest::addColumn<QString>("preventDragging");
        QTest::addColumn<bool>("lockedFirst");
        QTest::addColumn<QString>("storedFirst");
        QTest::addColumn<QString>("storedAgain");
        QTest::newRow("an empty value locks and stores 1, again unlocks and stores 0") << "" << true << "1"
                                                                                       << "0";
        QTest::newRow("2 locks and stores 1, again unlocks and stores 0") << "2" << true << "1"
                                                                          << "0";
        QTest::newRow("0 locks and stores 1, again unlocks and stores 0") << "0" << true << "1"
                                                                          << "0";
        QTest::newRow("1 unlocks and stores 0, again locks and stores 1") << "1" << false << "0"
                                                                          << "1";
    }
    void lockingTogglesTheLockAndStoresIt() {
        QFETCH(QString, preventDragging);
        QFETCH(bool, lockedFirst);
        QFETCH(QString, storedFirst);
        QFETCH(QString, storedAgain);
        // The run starts with defaults, and only then is the lock value under test put into the
        // live settings with Program as its origin, before any trigger.
        startWith({});
        setSetting(Key::preventDragging, preventDragging, ChangeOrigin::Program);

        // After the first trigger the widget's lock, the item's check mark, the live setting and
        // the stored file must all agree.
        menu().lockItem->trigger();
        QCOMPARE(planet()->locked(), lockedFirst);
        QCOMPARE(menu().lockItem->isChecked(), lockedFirst);
        QCOMPARE(setting(Key::preventDragging), storedFirst);
        QCOMPARE(storedSetting("preventDragging"), storedFirst);

        // The second trigger must reverse the first, e.g. a starting "2" goes locked with "1"
        // stored, then unlocked with "0" stored.
        menu().lockItem->trigger();
        QCOMPARE(planet()->locked(), !lockedFirst);
        QCOMPARE(menu().lockItem->isChecked(), !lockedFirst);
        QCOMPARE(storedSetting("preventDragging"), storedAgain);
    }

    // Rows name an item, the enableSounds value at start and the exact list of sound paths
    // expected; only "1" counts as on, so "true" plays nothing, and the switch-off and hide items
    // stay silent even with "1".
    void itemsPlayTheirSoundOnlyWithSoundsOn_data() {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("enableSounds");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("locking plays lock.wav with sounds on") << "mnuLockWidget"
                                                               << "1" << QStringList{sound("lock.wav")};
        QTest::newRow("locking is silent with sounds off") << "mnuLockWidget"
                                                           << "0" << QStringList{};
        QTest::newRow("turning the functions on plays ting.wav with sounds on")
            << "mnuTurnFunctionsOn"
            << "1" << QStringList{sound("ting.wav")};
        QTest::newRow("turning the functions on is silent with sounds off") << "mnuTurnFunctionsOn"
                                                                            << "0" << QStringList{};
        QTest::newRow("switching the functions off is always silent") << "mnuSwitchOff"
                                                                      << "1" << QStringList{};
        QTest::newRow("hiding is always silent") << "mnuHideWidget"
                                                 << "1" << QStringList{};
        QTest::newRow("the one-page help plays till.wav with sounds on")
            << "mnuHelpSplash"
            << "1" << QStringList{sound("till.wav")};
        QTest::newRow("the one-page help is silent with sounds off") << "mnuHelpSplash"
                                                                     << "0" << QStringList{};
        QTest::newRow("a sounds value of 'true' counts as off") << "mnuLockWidget"
                                                                << "true" << QStringList{};
    }
    void itemsPlayTheirSoundOnlyWithSoundsOn() {
        QFETCH(QString, itemName);
        QFETCH(QString, enableSounds);
        QFETCH(QStringList, played);
        // The recorded list must equal the row's list exactly, so a second sound or a sound from
        // another folder fails as surely as a missing one.
        RecordingDesktop &desktop = m_desktop;
        startWith({{"enableSounds", enableSounds}});
        // An unknown name would give null and crash on trigger, so its presence is checked first.
        QVERIFY(item(itemName));
        item(itemName)->trigger();
        QCOMPARE(desktop.sounds.played, played);
    }

    // Runs once with sounds on and once with them off, to show a missing file never plays in
    // either case.
    void aMissingSoundFileIsSilent_data() {
        QTest::addColumn<QString>("enableSounds");
        QTest::newRow("with sounds on") << "1";
        QTest::newRow("with sounds off") << "0";
    }
    void aMissingSoundFileIsSilent() {
        QFETCH(QString, enableSounds);
        RecordingDesktop &desktop = m_desktop;
        startWith({{"enableSounds", enableSounds}});
        // The temporary folder starts empty, so lock.wav does not exist yet and nothing may be
        // recorded.
        QTemporaryDir folder;
        playSoundFile(folder.filePath(QStringLiteral("lock.wav")));
        QVERIFY(desktop.sounds.played.isEmpty());
        // And an existing one in the same place plays when sounds are on.
        QVERIFY(writeFile(folder.filePath(QStringLiteral("lock.wav")), "RIFF"));
        playSoundFile(folder.filePath(QStringLiteral("lock.wav")));
        // With the file present, one play is recorded only when enableSounds is "1", and none
        // otherwise.
        QCOMPARE(desktop.sounds.played.size(), enableSounds == QLatin1String("1") ? 1 : 0);
        // Neither the missing file nor the present one may bring up a message box.
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // Starts fully opaque with nothing stored for widgetHidden; hiding must take effect at once,
    // leave the form shown, start the reveal timer and store "1" both live and in the file.
    void hidingHidesAtOnceAndStartsTheRevealTimer() {
        startWith({{"opacity", "100"}});
        // An empty string here shows that widgetHidden is absent from the file before the item is
        // used.
        QCOMPARE(storedSetting("widgetHidden"), QString());
        menu().hideItem->trigger();
        QVERIFY(planet()->hidden());
        QCOMPARE(planet()->opacity(), 0.0);
        // Hiding works through opacity, so the form itself still reports visible.
        QVERIFY(planetForm()->isVisible());
        QVERIFY(timers().revealTimer->isActive());
        QCOMPARE(setting(Key::widgetHidden), QStringLiteral("1"));
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("1"));
    }

    // Rows give the gaugeFunctions value at start, the item triggered and the flag expected after;
    // choosing the item that matches the current state still stores the flag again and keeps its
    // check mark.
    void theFunctionsItemsSetTheFlagAndTheirCheckMarks_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("flag");
        QTest::newRow("switching off when on stores 0") << "1"
                                                        << "mnuSwitchOff"
                                                        << "0";
        QTest::newRow("turning on when off stores 1") << "0"
                                                      << "mnuTurnFunctionsOn"
                                                      << "1";
        QTest::newRow("switching off when already off stores 0 again") << "0"
                                                                       << "mnuSwitchOff"
                                                                       << "0";
        QTest::newRow("turning on when already on keeps the check mark") << "1"
                                                                         << "mnuTurnFunctionsOn"
                                                                         << "1";
    }
    void theFunctionsItemsSetTheFlagAndTheirCheckMarks() {
        QFETCH(QString, start);
        QFETCH(QString, itemName);
        QFETCH(QString, flag);
        startWith({{"gaugeFunctions", start}});
        item(itemName)->trigger();
        // The two items act as a pair: exactly one is checked, decided by whether the expected
        // flag is "1".
        const bool on = flag == QLatin1String("1");
        QCOMPARE(menu().functionsOnItem->isChecked(), on);
        QCOMPARE(menu().switchOffItem->isChecked(), !on);
        // The same flag lives under allFunctionsOn in the live settings and under gaugeFunctions
        // in the file; both must hold it.
        QCOMPARE(setting(Key::allFunctionsOn), flag);
        QCOMPARE(storedSetting("gaugeFunctions"), flag);
    }

    // Rows cover the folder item and the edit item, whether the editor file is executable and
    // whether the desktop's shell call succeeds; each failure gives one message, and each success
    // gives none.
    void revealingTheFolderOrEditingOpensTheTargetAndSaysWhenThatFails_data() {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QStringList>("messages");
        // Both editor failures, opening a file and starting a program, share this one message.
        const QStringList ideFailed{QStringLiteral("Attempt to open the IDE for this widget failed.")};
        QTest::newRow("the program folder opens and nothing is said")
            << "mnuAppFolder" << false << true << QStringList{};
        QTest::newRow("a program folder the desktop cannot open is said")
            << "mnuAppFolder" << false << false
            << QStringList{QStringLiteral("Attempt to open folder failed.")};
        QTest::newRow("an editor file opens with its application and nothing is said")
            << "mnuEditWidget" << false << true << QStringList{};
        QTest::newRow("an editor file the desktop cannot open is said")
            << "mnuEditWidget" << false << false << ideFailed;
        QTest::newRow("an editor program is started and nothing is said")
            << "mnuEditWidget" << true << true << QStringList{};
        QTest::newRow("an editor program that cannot be started is said")
            << "mnuEditWidget" << true << false << ideFailed;
    }
    void revealingTheFolderOrEditingOpensTheTargetAndSaysWhenThatFails() {
        QFETCH(QString, itemName);
        QFETCH(bool, executable);
        QFETCH(bool, shellSucceeds);
        QFETCH(QStringList, messages);
        RecordingDesktop &desktop = m_desktop;
        desktop.shell.succeeds = shellSucceeds;
        QTemporaryDir folder;
        // A real file is needed, because a missing path or a folder is refused before any shell
        // call (see the next test).
        const QString project = folder.filePath(QStringLiteral("planet.vbp"));
        QVERIFY(writeFile(project, "project"));
        // With the owner execute bit set, the edit item starts the file as a program instead of
        // opening it with its application.
        if (executable)
            QVERIFY(QFile::setPermissions(project, QFile::permissions(project) | QFileDevice::ExeOwner));
        const bool editing = itemName == QLatin1String("mnuEditWidget");
        // Starts with debug on and the project file as the editor; the check that follows confirms
        // the item is visible in this setup.
        startWith({{"debug", "1"}, {"defaultEditor", project}});
        QVERIFY(item(itemName)->isVisible());

        item(itemName)->trigger();

        // Exactly one shell request is made whether the call succeeds or not.
        QCOMPARE(desktop.shell.requests.size(), 1);
        const RecordingShell::Request &request = desktop.shell.requests.first();
        // started is true only for the edit item with an executable file; folders and plain files
        // are opened, not started.
        QCOMPARE(request.started, executable && editing);
        if (editing) {
            QCOMPARE(request.target, project);
            // The editor is opened with no working directory given.
            QCOMPARE(request.workingDir, QString());
        } else {
            // The folder item targets the program folder, which must exist as a real directory.
            QCOMPARE(request.target, programFolder());
            QVERIFY(QFileInfo(request.target).isDir());
        }
        // shownTexts gives the text of each box shown, and it must equal the row's messages,
        // including none.
        QCOMPARE(shownTexts(), messages);
    }

    // A path that does not exist and an existing folder are both rejected as editor files.
    void editingWithAMissingEditorFileSaysSoAndOpensNothing_data() {
        QTest::addColumn<QString>("editor");
        QTest::newRow("a file that is not there") << "/nonexistent/folder/planet.vbp";
        QTest::newRow("a folder instead of a file") << "/tmp";
    }
    void editingWithAMissingEditorFileSaysSoAndOpensNothing() {
        QFETCH(QString, editor);
        RecordingDesktop &desktop = m_desktop;
        startWith({{"debug", "1"}, {"defaultEditor", editor}});
        menu().editWidgetItem->trigger();
        // Nothing is handed to the shell; a single OK warning instead quotes the configured path
        // in the middle of a fixed text.
        QVERIFY(desktop.shell.requests.isEmpty());
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        const dialogs::ShownBox box = dialogs::shownBoxes().first();
        QCOMPARE(box.text, QStringLiteral("Having a bit of a problem opening an IDE for this widgt - ") +
                               editor +
                               QStringLiteral(" It doesn't seem to have a valid working directory set."));
        QCOMPARE(box.title, QStringLiteral("planet Widget Confirmation Message"));
        QCOMPARE(box.buttons, dialogs::Buttons::Ok);
        QCOMPARE(box.icon, dialogs::Icon::Warning);
    }

    // Rows: the preferences window never opened in this run, opened and then closed with its Close
    // button, or still open when the item is chosen.
    void widgetPreferencesOpensThePreferencesWindowWhenItIsClosed_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("a window not yet opened in this run opens") << "never opened";
        QTest::newRow("a window closed with its Close button opens again") << "closed";
        QTest::newRow("an open window stays the one window, with nothing else opened") << "open";
    }
    void widgetPreferencesOpensThePreferencesWindowWhenItIsClosed() {
        QFETCH(QString, before);
        RecordingDesktop &desktop = m_desktop;
        startWith({});
        // A fresh run begins with no preferences window open.
        QVERIFY(!prefsOpen());
        if (before != QLatin1String("never opened")) {
            openPrefs();
            QVERIFY(prefsOpen());
        }
        if (before == QLatin1String("closed")) {
            // Closes the window the way its Close button does, which leaves the built window in
            // place.
            builtPrefsWindow()->onCloseClicked();
            QVERIFY(!prefsOpen());
        }
        // Null when no window has been built yet; after a close it still points at the same
        // window, which tells the checks below whether a window must be reused.
        const PrefsWindow *openBefore = builtPrefsWindow();
        const QStringList othersBefore = visibleWindows();

        menu().preferencesItem->trigger();

        QVERIFY(prefsOpen());
        QVERIFY(builtPrefsWindow()->isVisible());
        // A window that was already built, open or closed, is reused rather than replaced.
        if (openBefore) QVERIFY(builtPrefsWindow() == openBefore);
        QStringList expected = othersBefore;
        // Only a window built for the first time adds its class-and-title entry to the snapshot;
        // otherwise the set of visible windows must match the earlier one.
        if (!openBefore) {
            expected.append(QString::fromLatin1(builtPrefsWindow()->metaObject()->className()) +
                            builtPrefsWindow()->windowTitle());
            expected.sort();
        }
        QCOMPARE(visibleWindows(), expected);
        // Opened by the menu, the window starts with Save enabled by its fill.
        QVERIFY(saveEnabled());
        // Opening preferences shows no message box and sends nothing to the shell.
        QVERIFY(dialogs::shownBoxes().isEmpty());
        QVERIFY(desktop.shell.requests.isEmpty());
    }

    // The about item makes the about overlay visible and starts its fade-in timer.
    void theAboutItemShowsTheAboutOverlay() {
        startWith({});
        QVERIFY(!aboutForm()->isVisible());
        menu().aboutItem->trigger();
        QVERIFY(aboutForm()->isVisible());
        QVERIFY(about()->fadeInTimer()->isActive());
    }

    // Hides the widget with hidingTime set to 0, then reloads; the result must be a new widget
    // object, built again from the stored gaugeSize of 40 as zoom 0.4, shown and not hidden, with
    // the reveal timer stopped and the program still running.
    void reloadingBuildsTheWidgetAgainFromTheSettingsFile() {
        startWith({{"gaugeSize", "40"}, {"hidingTime", "0"}});
        menu().hideItem->trigger();
        // The old pointer is kept only to compare identities and is never used after the reload.
        const PlanetWidget *before = planet();
        menu().reloadItem->trigger();
        QVERIFY(planet());
        QVERIFY(planet() != before);
        QVERIFY(!planet()->hidden());
        QCOMPARE(planet()->zoom(), 0.4);
        QVERIFY(planetForm()->isVisible());
        // The reveal timer that hiding started must not carry over into the reloaded widget.
        QVERIFY(!timers().revealTimer->isActive());
        QVERIFY(timers().followingScreen());
        QVERIFY(!programEnded());
    }
};

QTEST_MAIN(MenuActionsTest)
#include "menu_actions_test.moc"
