// Which monitor a window belongs to, and where a window goes to lie wholly on an area.
#include <QTest>

#include "platform/screen_metrics.h"

using namespace veyra::platform;

namespace {

// The left monitor is 1920 by 1080 and its second rectangle is 40 pixels shorter. The right one
// starts at x 1920, is 1280 by 1024 and has both rectangles equal, so it ends 56 pixels higher
// than the left.
const Monitor kLeft{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const Monitor kRight{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};

}  // namespace

class MonitorChoiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theMonitorHoldingTheCentreIsChosen_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("chosen");
        QTest::addColumn<bool>("held");
        // The window spans x 1850 to 2050, so its centre at x 1950 lies past the boundary at 1920,
        // on the right monitor.
        QTest::newRow("a window mostly on the right monitor belongs to it")
            << QRect(1850, 100, 200, 200) << kRight.geometry << true;
        // The window spans x 1800 to 2000, so its centre at x 1900 is still on the left monitor.
        QTest::newRow("a window mostly on the left monitor belongs to it")
            << QRect(1800, 100, 200, 200) << kLeft.geometry << true;
        // The centre (2050, 1090) lies on neither monitor. It is 66 pixels below the right one's
        // bottom at 1024, but 130 pixels right of the left one, so the right one is nearer and
        // held is false.
        QTest::newRow("a window below the shorter right monitor goes to the nearer one")
            << QRect(2000, 1040, 100, 100) << kRight.geometry << false;
        QTest::newRow("a window far right of everything goes to the right monitor")
            << QRect(9000, 500, 100, 100) << kRight.geometry << false;
        QTest::newRow("a window above and left of everything goes to the left monitor")
            << QRect(-600, -600, 100, 100) << kLeft.geometry << false;
    }
    void theMonitorHoldingTheCentreIsChosen() {
        QFETCH(QRect, window);
        QFETCH(QRect, chosen);
        QFETCH(bool, held);
        // Both monitors are offered. The choice is always expected to exist here, and held records
        // whether the centre actually lay on the chosen one.
        const std::optional<MonitorChoice> choice = monitorFor(window, {kLeft, kRight});
        QVERIFY(choice.has_value());
        QCOMPARE(choice->monitor.geometry, chosen);
        QCOMPARE(choice->held, held);
    }

    void noMonitorsChooseNothing() { QVERIFY(!monitorFor(QRect(0, 0, 10, 10), {}).has_value()); }

    void aWindowIsMovedOnlyAsFarAsItMustToLieWhollyOnTheArea_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("a window within the area stays") << QRect(100, 100, 600, 400) << QPoint(100, 100);
        QTest::newRow("a window past the bottom moves up by the overhang")
            << QRect(300, 400, 600, 726) << QPoint(300, 14);
        QTest::newRow("a window past the right edge moves left by the overhang")
            << QRect(1000, 10, 600, 400) << QPoint(766, 10);
        QTest::newRow("a window left of and above the area moves onto its corner")
            << QRect(-50, -20, 600, 400) << QPoint(0, 0);
        QTest::newRow("a window taller than the area keeps its top on it")
            << QRect(10, 200, 600, 900) << QPoint(10, 0);
    }
    void aWindowIsMovedOnlyAsFarAsItMustToLieWhollyOnTheArea() {
        QFETCH(QRect, window);
        QFETCH(QPoint, place);
        // The area is 1366 by 740. The window at y 400, 726 tall, ends at 1126, 386 past the
        // bottom, so it moves to y 14. The one at x 1000, 600 wide, ends at 1600, 234 past the
        // right edge, so it moves to x 766. A 900-tall window cannot fit, and its top rather than
        // its bottom is kept on the area.
        QCOMPARE(keptWhollyOn(window, QRect(0, 0, 1366, 740)), place);
    }
};

QTEST_MAIN(MonitorChoiceTest)
#include "monitor_choice_test.moc"
