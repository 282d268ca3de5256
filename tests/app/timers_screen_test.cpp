// The rotation timer: a new screen size places the widget again, once; an unchanged size does nothing.
#include <QtTest>

#include "app/background_timers.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {
void rotationTick() {
    timers().screenTimer->fire();
}
}  // namespace

class TimersScreenTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void aNewScreenSizePlacesTheWidgetAgainOnce_data() {
        QTest::addColumn<QSize>("newScreen");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("turning the screen to portrait")
            << QSize(1080, 1920) << "portrait" << QPoint(930, 100);
        QTest::newRow("a smaller resolution in the same orientation")
            << QSize(1280, 720) << "landscape" << QPoint(1130, 100);
    }
    void aNewScreenSizePlacesTheWidgetAgainOnce() {
        QFETCH(QSize, newScreen);
        QFETCH(QString, orientation);
        QFETCH(QPoint, placed);
        startWith({{"maximiseFormX", "1500"}, {"maximiseFormY", "100"}}, 1920, 1080);
        QCOMPARE(planetForm()->pos(), QPoint(1500, 100));

        fakeScreen(newScreen.width(), newScreen.height());
        rotationTick();
        QCOMPARE(planetForm()->pos(), placed);
        QCOMPARE(programState().screenOrientation, orientation);
        QCOMPARE(programState().oldScreenWidthPx, newScreen.width());
        QCOMPARE(programState().oldScreenHeightPx, newScreen.height());

        // The next ticks see the size they placed for and leave a widget put back off the edge alone.
        planetForm()->moveTo(1500, 100);
        rotationTick();
        rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(1500, 100));
    }

    void anUnchangedScreenSizeDoesNothingAndWritesNothing() {
        startWith({{"maximiseFormX", "100"}, {"maximiseFormY", "100"}}, 1920, 1080);
        planetForm()->moveTo(1900, 100);  // where a placement would correct it
        const FileState before = fileState(settingsFilePath());
        const int repaints = planet()->widget()->refreshRequests();
        QTest::qSleep(20);  // a write now would show in the time stamps

        for (int i = 0; i < 5; ++i) rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(1900, 100));
        QCOMPARE(planet()->widget()->refreshRequests(), repaints);
        QVERIFY(fileState(settingsFilePath()) == before);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void aScreenThatCannotBeMeasuredIsNoNewSize() {
        startWith({{"maximiseFormX", "600"}, {"maximiseFormY", "400"}}, 1920, 1080);
        fakeScreen(0, 0);
        rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
        QCOMPARE(programState().screenOrientation, QStringLiteral("landscape"));
        QCOMPARE(programState().screenWidthPx, 1920);
        QCOMPARE(programState().screenHeightPx, 1080);

        // When the screen is back at its old size nothing has changed.
        fakeScreen(1920, 1080);
        rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
    }

    void theTwipsMeasurementsAreNotTakenAgainOnARotation() {
        startWith({}, 1920, 1080);
        fakeScreen(1080, 1920, 192);
        rotationTick();
        QCOMPARE(programState().screenOrientation, QStringLiteral("portrait"));
        QCOMPARE(programState().twipsPerPixelX, 15);
        QCOMPARE(programState().screenWidthTwips, 1920 * 15);
    }
};

QTEST_MAIN(TimersScreenTest)
#include "timers_screen_test.moc"
