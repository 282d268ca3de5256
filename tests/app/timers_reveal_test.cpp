// The timers' set-up and the end of a timed hide: counted in five-second ticks, ended on the tick that
// completes the hiding time.
#include <QAction>
#include <QTest>
#include <QTimer>

#include "app/background_timers.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Looked up through timers() at each call rather than kept, so every tick goes to whichever reveal
// timer timers() gives at that moment.
QTimer *revealTimer() {
    return timers().revealTimer;
}

// Fires the timer by hand, with no waiting. With times at 0 nothing fires: the one-tick row of the
// hide test calls tick(0) before its last tick, and the row with no ticks before the early end
// does the same.
void tick(int times) {
    for (int i = 0; i < times; ++i) fireTimer(*revealTimer());
}

}  // namespace

class TimersRevealTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a timer, says whether screen and file notices can be had, and gives the
    // interval and running state expected right after the start. The reveal timer stays stopped in
    // both cases because nothing is hidden yet.
    void theTimersTickAtTheirIntervalsAndTheScreenAndSettingsTicksOnlyWithoutNotices_data() {
        QTest::addColumn<QString>("timer");
        QTest::addColumn<bool>("noticesToBeHad");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running");
        QTest::newRow("the reveal timer ticks every 5 seconds and waits for a hide")
            << "reveal" << true << 5000 << false;
        QTest::newRow("the rotation timer waits while Qt tells of screen changes")
            << "rotation" << true << 2500 << false;
        QTest::newRow("the rotation timer ticks every 2.5 seconds from the start where nothing tells")
            << "rotation" << false << 2500 << true;
        QTest::newRow("the settings timer waits while the settings file is watched")
            << "settings" << true << 6000 << false;
        QTest::newRow("the settings timer ticks every 6 seconds from the start where it cannot be watched")
            << "settings" << false << 6000 << true;
    }
    void theTimersTickAtTheirIntervalsAndTheScreenAndSettingsTicksOnlyWithoutNotices() {
        QFETCH(QString, timer);
        QFETCH(bool, noticesToBeHad);
        QFETCH(int, interval);
        QFETCH(bool, running);
        // One flag sets both switches: with notices, screen changes are reported and file watches
        // are granted; without them, both are refused. Both are set before startWith so that the
        // start sees them.
        platform::ScreenChangeWatch::overrideReportsChanges(noticesToBeHad);
        platform::FileChangeWatch::refuseWatchesForTesting(!noticesToBeHad);
        startWith({});
        BackgroundTimers &all = timers();
        // Any name other than "reveal" or "rotation" picks unhideTimer, which is the timer the
        // "settings" rows mean.
        QTimer *chosen = timer == QLatin1String("reveal")     ? all.revealTimer
                         : timer == QLatin1String("rotation") ? all.screenTimer
                                                              : all.unhideTimer;
        QCOMPARE(chosen->interval(), interval);
        QCOMPARE(chosen->isActive(), running);
        // Both flags hold in every row, because the program follows the screen and the settings
        // file either by notices or by its own ticks.
        QVERIFY(all.followingScreen());
        QVERIFY(all.followingSettingsFile());
    }

    void aHideEndsOnTheTickThatCompletesTheHidingTime_data() {
        QTest::addColumn<QString>("hidingTime");
        QTest::addColumn<int>("ticks");
        // With five-second ticks, each hiding time gives its tick count: 60 s / 5 = 12, 300 s / 5
        // = 60 and 3600 s / 5 = 720.
        QTest::newRow("one minute ends on the twelfth tick") << "0" << 12;
        QTest::newRow("five minutes end on the sixtieth tick") << "1" << 60;
        QTest::newRow("an hour ends on the 720th tick") << "5" << 720;
        QTest::newRow("an unrecognised hiding time at a fresh start ends on the first tick") << "9" << 1;
    }
    void aHideEndsOnTheTickThatCompletesTheHidingTime() {
        QFETCH(QString, hidingTime);
        QFETCH(int, ticks);
        // An opacity of 90 here is the 0.9 the widget must get back when the hide ends.
        startWith({{"hidingTime", hidingTime}, {"opacity", "90"}});
        menu().hideItem->trigger();
        QVERIFY(revealTimer()->isActive());

        // One tick short of the end. For the one-tick row this is tick(0), so the checks below
        // look at the hide as it stands just after starting.
        tick(ticks - 1);
        QVERIFY(planet()->hidden());
        QCOMPARE(planet()->opacity(), 0.0);
        QVERIFY(revealTimer()->isActive());
        // storedSetting reads the file on disk, so this checks that the hide was written out and
        // not only held in memory.
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("1"));
        QCOMPARE(timers().revealTicks(), ticks - 1);

        tick(1);
        QVERIFY(!planet()->hidden());
        QCOMPARE(planet()->opacity(), 0.9);
        QVERIFY(!revealTimer()->isActive());
        // Both the in-memory value and the one in the file must have gone back to "0".
        QCOMPARE(setting(Key::widgetHidden), QStringLiteral("0"));
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("0"));
        QCOMPARE(timers().revealTicks(), 0);
        // The only message: the preferences window cannot show a hiding time it has no item for.
        QStringList texts = shownTexts();
        // removeAll drops every copy of the expected message. Any other text fails, and QVERIFY2
        // prints all such texts joined by line breaks.
        texts.removeAll(QStringLiteral(
            "Error 380 (Invalid property value) in procedure adjustPrefsControls of Form planetPrefs"));
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
    }

    void aHideEndedEarlyLeavesItsTicksForTheNextHide_data() {
        QTest::addColumn<int>("ticksBeforeTheEarlyEnd");
        QTest::addColumn<int>("ticksOfTheNextHide");
        // The next hide needs 12 minus the ticks already counted: 12 - 5 = 7, 12 - 11 = 1 and 12 -
        // 0 = 12. This holds because an early end keeps its count, as checked below.
        QTest::newRow("five ticks counted leave seven for the next one-minute hide") << 5 << 7;
        QTest::newRow("eleven ticks counted leave one for the next one-minute hide") << 11 << 1;
        QTest::newRow("no tick counted leaves the whole minute") << 0 << 12;
    }
    void aHideEndedEarlyLeavesItsTicksForTheNextHide() {
        QFETCH(int, ticksBeforeTheEarlyEnd);
        QFETCH(int, ticksOfTheNextHide);
        startWith({{"hidingTime", "0"}});
        menu().hideItem->trigger();
        tick(ticksBeforeTheEarlyEnd);
        // Ended early as the user ends it: by clearing the preferences' hiding box.
        QCOMPARE(storedForm(prefs::Ctl::chkWidgetHidden), QStringLiteral("1"));
        setControl(prefs::Ctl::chkWidgetHidden, "0");
        QVERIFY(!planet()->hidden());
        QVERIFY(!revealTimer()->isActive());
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("0"));
        // The early end leaves the counter where it was, not at 0, and the next hide carries on
        // from that count.
        QCOMPARE(timers().revealTicks(), ticksBeforeTheEarlyEnd);

        menu().hideItem->trigger();
        // A tick short of the remaining count keeps the widget hidden, and one more tick shows it
        // and stops the timer.
        tick(ticksOfTheNextHide - 1);
        QVERIFY(planet()->hidden());
        tick(1);
        QVERIFY(!planet()->hidden());
        QVERIFY(!revealTimer()->isActive());
    }

    // Unlike an early end from the preferences, a reload both shows the widget and sets the
    // counter back to 0.
    void aReloadEndsATimedHide() {
        startWith({{"hidingTime", "0"}});
        menu().hideItem->trigger();
        tick(3);
        menu().reloadItem->trigger();
        // A widget must exist again after the reload before its state can be read.
        QVERIFY(planet());
        QVERIFY(!planet()->hidden());
        QVERIFY(!revealTimer()->isActive());
        QCOMPARE(timers().revealTicks(), 0);
    }
};

QTEST_MAIN(TimersRevealTest)
#include "timers_reveal_test.moc"
