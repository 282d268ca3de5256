// The screen: a new screen size places the widget again, once for each change however many signals
// tell of it; an unchanged size does nothing. Qt's screen signals tell of a change; a platform without
// them keeps the rotation timer's tick.
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/background_timers.h"
#include "platform/runtime/widget_base.h"
#include "platform/screen_change_watch.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// The two ways the program can learn of a new screen size: Qt's screen signals, or the rotation
// timer's tick.
enum class Told { BySignals, ByTick };

// Fires the rotation timer by hand, so a platform without screen signals can be stepped tick by
// tick.
void rotationTick() {
    fireTimer(*timers().screenTimer);
}

// Found as a child of the timers. It is null when the start was told there are no screen signals,
// and again after stop(); both cases are checked below.
platform::ScreenChangeWatch *screenWatch() {
    return timers().findChild<platform::ScreenChangeWatch *>();
}

QScreen *screen() {
    return QGuiApplication::primaryScreen();
}

// The window system turns the screen: the size the program will measure, and the signals Qt gives.
void turnScreen(int widthPx, int heightPx) {
    // fakeScreen sets the size the program will measure; the three signals are then emitted by
    // hand on the primary screen. Because the test is width > height, a 0 x 0 screen is reported
    // as portrait.
    fakeScreen(widthPx, heightPx);
    const QRect area(0, 0, widthPx, heightPx);
    Q_EMIT screen()->geometryChanged(area);
    Q_EMIT screen()->availableGeometryChanged(area);
    Q_EMIT screen()->orientationChanged(widthPx > heightPx ? Qt::LandscapeOrientation
                                                           : Qt::PortraitOrientation);
}

// Delivers what the signals sent so far cause, and checks that they came to one notice.
void deliverSignals() {
    // The spy is made before waiting, so it counts every changed emission from the watch. The
    // three signals from turnScreen, or a longer burst, must come to exactly one. A QVERIFY that
    // fails here returns only from this helper, but the failure is still recorded.
    QSignalSpy noticed(screenWatch(), &platform::ScreenChangeWatch::changed);
    QVERIFY(noticed.wait());
    QCOMPARE(noticed.count(), 1);
}

void tell(Told how) {
    if (how == Told::ByTick)
        rotationTick();
    else
        deliverSignals();
}

void startTold(Told how, const SettingsRows &values, int widthPx = 1920, int heightPx = 1080) {
    // The override is set before startWith, so the start decides from it whether to make a watch
    // or run the tick. The default size is a 1920 x 1080 landscape screen.
    platform::ScreenChangeWatch::overrideReportsChanges(how == Told::BySignals);
    startWith(values, widthPx, heightPx);
}

// Gives the settings file a time stamp of long ago, so that any write after this shows in it.
void ageSettingsFile() {
    // Opened for read and write, which does not truncate, so that setFileTime has an open file.
    // The time is moved three days back.
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
}

}  // namespace

class TimersScreenTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void theRotationTickRunsOnlyWhereThePlatformGivesNoScreenSignals_data() {
        QTest::addColumn<bool>("signals");
        QTest::newRow("a platform that reports screen changes needs no tick") << true;
        QTest::newRow("a platform that reports none keeps the tick every 2.5 seconds") << false;
    }
    void theRotationTickRunsOnlyWhereThePlatformGivesNoScreenSignals() {
        QFETCH(bool, signals);
        startTold(signals ? Told::BySignals : Told::ByTick, {});
        // The tick runs only without signals, but its interval is 2500 ms either way.
        QCOMPARE(timers().screenTimer->isActive(), !signals);
        QCOMPARE(timers().screenTimer->interval(), 2500);
        QCOMPARE(screenWatch() != nullptr, signals);
        QVERIFY(timers().followingScreen());
    }

    void aNewScreenSizePlacesTheWidgetAgainOnce_data() {
        QTest::addColumn<Told>("how");
        QTest::addColumn<QSize>("newScreen");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("turning the screen to portrait, told by Qt's screen signals")
            << Told::BySignals << QSize(1080, 1920) << "portrait" << QPoint(930, 100);
        QTest::newRow("a smaller resolution in the same orientation, told by Qt's screen signals")
            << Told::BySignals << QSize(1280, 720) << "landscape" << QPoint(1130, 100);
        QTest::newRow("turning the screen to portrait, found by the tick of a platform without signals")
            << Told::ByTick << QSize(1080, 1920) << "portrait" << QPoint(930, 100);
    }
    void aNewScreenSizePlacesTheWidgetAgainOnce() {
        QFETCH(Told, how);
        QFETCH(QSize, newScreen);
        QFETCH(QString, orientation);
        QFETCH(QPoint, placed);
        // The start places the widget at x 1500 on the default 1920-wide screen.
        startTold(how, {{"maximiseFormX", "1500"}, {"maximiseFormY", "100"}});
        QCOMPARE(planetForm()->pos(), QPoint(1500, 100));

        turnScreen(newScreen.width(), newScreen.height());
        tell(how);
        QCOMPARE(planetForm()->pos(), placed);
        // The measured screen now holds the new size as its old size, so the next look compares
        // against it.
        QCOMPARE(measuredScreen().screenOrientation, orientation);
        QCOMPARE(measuredScreen().oldScreenWidthPx, newScreen.width());
        QCOMPARE(measuredScreen().oldScreenHeightPx, newScreen.height());
        QCOMPARE(timers().screenPlacements(), 1);

        // What follows sees the size it placed for and leaves a widget put back off the edge alone.
        planetForm()->moveTo(1500, 100);
        // Two more reports at the same size find nothing new. The widget moved back to 1500, even
        // though it is off the edge, is left there, and the count stays at 1.
        for (int i = 0; i < 2; ++i) {
            turnScreen(newScreen.width(), newScreen.height());
            tell(how);
        }
        QCOMPARE(planetForm()->pos(), QPoint(1500, 100));
        QCOMPARE(timers().screenPlacements(), 1);
    }

    void aBurstOfScreenSignalsIsOneLookAtTheSizeItEndsAt_data() {
        QTest::addColumn<QString>("burst");
        QTest::addColumn<QSize>("endsAt");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<int>("placements");
        QTest::newRow("a rotation that passes through another mode places once, for where it ends")
            << "rotation" << QSize(1080, 1920) << QPoint(930, 100) << 1;
        QTest::newRow("a monitor announced and made primary places once")
            << "new monitor" << QSize(1280, 720) << QPoint(1130, 100) << 1;
        QTest::newRow("a burst that ends at the size of the last placement places nothing")
            << "flicker" << QSize(1920, 1080) << QPoint(1900, 100) << 0;
    }
    void aBurstOfScreenSignalsIsOneLookAtTheSizeItEndsAt() {
        QFETCH(QString, burst);
        QFETCH(QSize, endsAt);
        QFETCH(QPoint, placed);
        QFETCH(int, placements);
        startTold(Told::BySignals, {{"maximiseFormX", "1500"}, {"maximiseFormY", "100"}});
        // Started at x 1500 but moved to 1900, so the flicker row can show that no placement
        // happened.
        planetForm()->moveTo(1900, 100);  // where a placement would correct it

        // Every signal of the burst is emitted before anything is delivered. The rotation passes
        // through 1280 x 1024; the flicker goes to 1280 x 720 and back to 1920 x 1080, the size of
        // the start.
        if (burst == QLatin1String("rotation")) {
            turnScreen(1280, 1024);
            turnScreen(endsAt.width(), endsAt.height());
        } else if (burst == QLatin1String("new monitor")) {
            // A new monitor is reported through the application's screenAdded and
            // primaryScreenChanged signals plus one geometryChanged signal, with no orientation
            // signal.
            fakeScreen(endsAt.width(), endsAt.height());
            Q_EMIT qApp->screenAdded(screen());
            Q_EMIT qApp->primaryScreenChanged(screen());
            Q_EMIT screen()->geometryChanged(QRect(QPoint(), endsAt));
        } else {
            turnScreen(1280, 720);
            turnScreen(endsAt.width(), endsAt.height());
        }
        // The whole burst is delivered together and must come to one notice. What is placed
        // depends only on the size the burst ends at.
        deliverSignals();
        QCOMPARE(planetForm()->pos(), placed);
        QCOMPARE(timers().screenPlacements(), placements);
        QCOMPARE(measuredScreen().oldScreenWidthPx, endsAt.width());
        QCOMPARE(measuredScreen().oldScreenHeightPx, endsAt.height());
    }

    void anUnchangedScreenSizeDoesNothingAndWritesNothing_data() {
        QTest::addColumn<Told>("how");
        QTest::newRow("signals of a screen at the same size") << Told::BySignals;
        QTest::newRow("ticks of a platform without signals") << Told::ByTick;
    }
    void anUnchangedScreenSizeDoesNothingAndWritesNothing() {
        QFETCH(Told, how);
        // The baseline is taken after the widget is moved and the file's time stamp is set back,
        // so any write or repaint that follows shows as a difference.
        startTold(how, {{"maximiseFormX", "100"}, {"maximiseFormY", "100"}});
        planetForm()->moveTo(1900, 100);  // where a placement would correct it
        ageSettingsFile();
        const FileState before = fileState(settingsFilePath());
        const int repaints = planet()->widget()->refreshRequests();

        // Three reports of the same 1920 x 1080 screen the start measured, whether they come by
        // signal or by tick.
        for (int i = 0; i < 3; ++i) {
            turnScreen(1920, 1080);
            tell(how);
        }
        QCOMPARE(planetForm()->pos(), QPoint(1900, 100));
        QCOMPARE(planet()->widget()->refreshRequests(), repaints);
        // The file's state, time stamp included, must match the baseline, which means nothing was
        // written.
        QVERIFY(fileState(settingsFilePath()) == before);
        QCOMPARE(timers().screenPlacements(), 0);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // On a 0 x 0 measurement the widget stays where it is, and the size and orientation from the
    // start are kept. The orientation stays landscape even though turnScreen(0, 0) emits portrait.
    void aScreenThatCannotBeMeasuredIsNoNewSize() {
        startTold(Told::BySignals, {{"maximiseFormX", "600"}, {"maximiseFormY", "400"}});
        turnScreen(0, 0);
        deliverSignals();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
        QCOMPARE(measuredScreen().screenOrientation, QStringLiteral("landscape"));
        QCOMPARE(measuredScreen().screenWidthPx, 1920);
        QCOMPARE(measuredScreen().screenHeightPx, 1080);

        // When the screen is back at its old size nothing has changed.
        turnScreen(1920, 1080);
        deliverSignals();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
        QCOMPARE(timers().screenPlacements(), 0);
    }

    void theTwipsMeasurementsAreNotTakenAgainOnARotation() {
        startTold(Told::BySignals, {});
        // The screen turns to 1080 x 1920 with a third argument given to fakeScreen. Even so, the
        // twips figures stay as the start measured them: 15 per pixel, and a width of 1920 x 15 =
        // 28800 twips, not one based on 1080.
        fakeScreen(1080, 1920, 192);
        Q_EMIT screen()->geometryChanged(QRect(0, 0, 1080, 1920));
        deliverSignals();
        QCOMPARE(measuredScreen().screenOrientation, QStringLiteral("portrait"));
        QCOMPARE(measuredScreen().twipsPerPixelX, 15);
        QCOMPARE(measuredScreen().screenWidthTwips, 1920 * 15);
    }

    void aReloadFollowsTheScreenAgainAndAnUnloadStopsFollowing() {
        startTold(Told::BySignals, {{"maximiseFormX", "1500"}, {"maximiseFormY", "100"}});
        menu().reloadItem->trigger();
        // Runs any deferred deletions the reload queued, so only the objects that remain after the
        // reload can answer the turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        turnScreen(1080, 1920);
        deliverSignals();
        QCOMPARE(planetForm()->pos(), QPoint(930, 100));
        QCOMPARE(timers().screenPlacements(), 1);

        // The reference keeps the stopped timers object. After stop() there is no watch, so the
        // turn to 1280 x 720 and the events processed after it leave the widget at 1500 and the
        // count at 1.
        BackgroundTimers &unloaded = timers();
        unloaded.stop();
        QVERIFY(!unloaded.followingScreen());
        planetForm()->moveTo(1500, 100);
        QVERIFY(!screenWatch());
        turnScreen(1280, 720);
        QCoreApplication::processEvents();
        QCOMPARE(planetForm()->pos(), QPoint(1500, 100));
        QCOMPARE(unloaded.screenPlacements(), 1);
    }
};

QTEST_MAIN(TimersScreenTest)
#include "timers_screen_test.moc"
