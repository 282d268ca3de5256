// Dragging the planet with the mouse on a real display, and the position the release leaves in the
// settings file.
#include <QtTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

class E2eDragTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dragMovesTheWindowAndTheReleaseStoresItsPlace_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("distance");
        QTest::addColumn<QStringList>("extraSettings");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<QString>("storedX");
        QTest::addColumn<QString>("storedY");

        // The file starts with the position as plain numbers; the program writes a leading blank.
        QTest::newRow("a drag down and right moves the window by the drag distance and stores it")
            << QPoint(200, 150) << QPoint(130, 90) << QStringList() << true << " 330"
            << " 240";
        QTest::newRow("a drag up and left stores the smaller position")
            << QPoint(400, 300) << QPoint(-150, -120) << QStringList() << true << " 250"
            << " 180";
        QTest::newRow("a drag past the left edge stores a negative left without a blank")
            << QPoint(30, 200) << QPoint(-70, 20) << QStringList() << true << "-40"
            << " 220";
        QTest::newRow("a click without movement still stores both keys")
            << QPoint(200, 150) << QPoint(0, 0) << QStringList() << true << " 200"
            << " 150";
        QTest::newRow("a locked widget neither moves nor stores its place")
            << QPoint(200, 150) << QPoint(100, 50) << QStringList{QStringLiteral("preventDragging=1")}
            << false << "200"
            << "150";
        QTest::newRow("with mouse input ignored the window stays but the release stores its place")
            << QPoint(200, 150) << QPoint(100, 50) << QStringList{QStringLiteral("ignoreMouse=1")} << false
            << " 200"
            << " 150";
    }

    void dragMovesTheWindowAndTheReleaseStoresItsPlace() {
        QFETCH(QPoint, start);
        QFETCH(QPoint, distance);
        QFETCH(QStringList, extraSettings);
        QFETCH(bool, follows);
        QFETCH(QString, storedX);
        QFETCH(QString, storedY);

        Desktop desktop;
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(start) + extraSettings));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(start));

        const QPoint grab = planetCentre(start, 25);
        const auto windowFollowsPointer = [&](const QPoint &pointer) {
            return desktop.planetPosition() == std::optional<QPoint>(start + pointer - grab);
        };
        using Settled = std::function<bool(const QPoint &)>;
        QVERIFY2(desktop.drag(grab, grab + distance, 6, follows ? Settled(windowFollowsPointer) : Settled()),
                 qPrintable(desktop.explain(QStringLiteral("the window did not follow the pointer"))));

        const QPoint expected = follows ? start + distance : start;
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(expected));
        if (storedX == QString::number(start.x())) {
            // Nothing is to be written: give a wrong write the time to happen.
            veyra::e2e::pause(1500);
        } else {
            QVERIFY2(desktop.waitForStoredPosition(storedX, storedY),
                     qPrintable(desktop.explain(QStringLiteral("no position stored"))));
        }
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")), std::optional<QString>(storedX));
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormY")), std::optional<QString>(storedY));
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(expected));
    }
};

QTEST_GUILESS_MAIN(E2eDragTest)
#include "e2e_drag_test.moc"
