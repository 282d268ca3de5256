// The rotation timer: a new screen size places the widget again, once; an unchanged size does nothing.
#include <QtTest>

#include "app/frm_timer.h"
#include "menu/program_fixture.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"

using namespace veyra;
using namespace veyra::test;

namespace {
void rotationTick() {
    FrmTimer::instance().rotationTimer->fire();
}
}  // namespace

class TimersScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { muteHeadlessRaiseWarnings(); }
    void cleanup() { endRun(); }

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
        QCOMPARE(g().screenOrientation, orientation);
        QCOMPARE(g().oldScreenWidthPx, newScreen.width());
        QCOMPARE(g().oldScreenHeightPx, newScreen.height());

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
        const int repaints = planet()->Widget()->refreshRequests();
        QTest::qSleep(20);  // a write now would show in the time stamps

        for (int i = 0; i < 5; ++i) rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(1900, 100));
        QCOMPARE(planet()->Widget()->refreshRequests(), repaints);
        QVERIFY(fileState(settingsFilePath()) == before);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void aScreenThatCannotBeMeasuredIsNoNewSize() {
        startWith({{"maximiseFormX", "600"}, {"maximiseFormY", "400"}}, 1920, 1080);
        fakeScreen(0, 0);
        rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
        QCOMPARE(g().screenOrientation, QStringLiteral("landscape"));
        QCOMPARE(g().screenWidthPx, 1920);
        QCOMPARE(g().screenHeightPx, 1080);

        // When the screen is back at its old size nothing has changed.
        fakeScreen(1920, 1080);
        rotationTick();
        QCOMPARE(planetForm()->pos(), QPoint(600, 400));
    }

    void theTwipsMeasurementsAreNotTakenAgainOnARotation() {
        startWith({}, 1920, 1080);
        fakeScreen(1080, 1920, 192);
        rotationTick();
        QCOMPARE(g().screenOrientation, QStringLiteral("portrait"));
        QCOMPARE(g().twipsPerPixelX, 15);
        QCOMPARE(g().screenWidthTwips, 1920 * 15);
    }
};

QTEST_MAIN(TimersScreenTest)
#include "timers_screen_test.moc"
