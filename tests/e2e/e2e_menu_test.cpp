// The right-click menu on a real display: it opens over the planet, locks the widget in place, and hides
// it until a second copy started with "unhide" asks the running one to show it again.
#include <QElapsedTimer>
#include <QtTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(200, 150);
// Menu items counted from the end: "Close Widget" is 1.
constexpr int kHideWidget = 2;
constexpr int kLockWidget = 3;
// The running copy takes the hand-over request as soon as the settings file changes, and within 6
// seconds where the file cannot be watched; slack for a slow build.
constexpr int kUnhideWithinMs = 6000 + 3000;

}  // namespace

class E2eMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rightClickOpensTheMenuAtThePointer_data() {
        QTest::addColumn<QStringList>("extraSettings");

        QTest::newRow("a right-click on the planet opens the menu") << QStringList();
        QTest::newRow("the menu opens on a locked widget too")
            << QStringList{QStringLiteral("preventDragging=1")};
        QTest::newRow("the menu opens with mouse input ignored too")
            << QStringList{QStringLiteral("ignoreMouse=1")};
    }

    void rightClickOpensTheMenuAtThePointer() {
        QFETCH(QStringList, extraSettings);

        Desktop desktop;
        QVERIFY2(desktop.start(Desktop::Pixels::Needed), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) + extraSettings));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        const QPoint pointer = planetCentre(kWindowAt, 25);
        const std::optional<quint64> menu = desktop.openMenu(pointer);
        QVERIFY2(menu.has_value(), qPrintable(desktop.explain(QStringLiteral("no menu showed"))));
        const std::optional<QRect> area = desktop.windowGeometry(*menu);
        QVERIFY(area.has_value());
        QVERIFY2((area->topLeft() - pointer).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("menu at %1,%2").arg(area->x()).arg(area->y())));
        // A menu of a dozen items, not a sliver.
        QVERIFY2(area->width() > 100 && area->height() > 200,
                 qPrintable(QStringLiteral("menu %1x%2").arg(area->width()).arg(area->height())));
        // And it is drawn: its part right of the planet, over the empty desktop, is no longer empty.
        const QRect beyondPlanet(QPoint(planetSquare(kWindowAt, 25).right() + 10, area->top()),
                                 area->bottomRight());
        QVERIFY(waitUntil([&] {
            return desktop.paintedBox(desktop.screenshot(), beyondPlanet).width() > beyondPlanet.width() / 2;
        }));

        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QVERIFY(waitUntil([&] { return !desktop.visibleWindows().contains(*menu); }));
        QVERIFY(waitUntil([&] { return desktop.paintedBox(desktop.screenshot(), beyondPlanet).isEmpty(); }));
        QVERIFY(desktop.planetRunning());
    }

    void lockFromTheMenuStopsDraggingUntilChosenAgain() {
        Desktop desktop;
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QPoint grab = planetCentre(kWindowAt, 25);

        QVERIFY2(desktop.chooseFromMenu(grab, kLockWidget),
                 qPrintable(desktop.explain(QStringLiteral("no menu"))));
        QVERIFY(waitUntil(
            [&] { return desktop.storedText(QStringLiteral("preventDragging")) == QStringLiteral("1"); }));

        // Locked: the window stays and the release writes nothing.
        QVERIFY(desktop.drag(grab, grab + QPoint(120, 60), 4));
        QVERIFY2(desktop.reloadAfterEverythingSent(),
                 qPrintable(desktop.explain(QStringLiteral("the marker reload did not happen"))));
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(kWindowAt));
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral("200")));

        QVERIFY2(desktop.chooseFromMenu(grab, kLockWidget),
                 qPrintable(desktop.explain(QStringLiteral("no menu"))));
        QVERIFY(waitUntil(
            [&] { return desktop.storedText(QStringLiteral("preventDragging")) == QStringLiteral("0"); }));

        // Unlocked again: the drag moves it and the release stores the place.
        QVERIFY(desktop.drag(grab, grab + QPoint(120, 60), 4, [&](const QPoint &pointer) {
            return desktop.planetPosition() == std::optional<QPoint>(kWindowAt + pointer - grab);
        }));
        QVERIFY(desktop.waitForStoredPosition(QStringLiteral(" 320"), QStringLiteral(" 210")));
    }

    void hideFromTheMenuUntilASecondCopyAsksToUnhide() {
        Desktop desktop;
        QVERIFY2(desktop.start(Desktop::Pixels::Needed), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QRect square = planetSquare(kWindowAt, 25);
        QVERIFY(waitUntil([&] { return !desktop.paintedBox(desktop.screenshot(), square).isEmpty(); }));

        QVERIFY2(desktop.chooseFromMenu(planetCentre(kWindowAt, 25), kHideWidget),
                 qPrintable(desktop.explain(QStringLiteral("no menu"))));
        QVERIFY(waitUntil(
            [&] { return desktop.storedText(QStringLiteral("widgetHidden")) == QStringLiteral("1"); }));
        QVERIFY2(waitUntil([&] { return desktop.paintedBox(desktop.screenshot(), square).isEmpty(); }),
                 "the planet is still to be seen");
        QVERIFY(desktop.planetWindow().has_value());

        // The hand-over copy writes its request and ends.
        QCOMPARE(desktop.runSecondCopy({QStringLiteral("unhide")}), 0);
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        QVERIFY2(waitUntil([&] { return !desktop.storedText(QStringLiteral("unhide")).has_value(); },
                           kUnhideWithinMs),
                 qPrintable(desktop.explain(QStringLiteral("the request was not taken up"))));
        QVERIFY2(sinceRequest.elapsed() <= kUnhideWithinMs,
                 qPrintable(QString::number(sinceRequest.elapsed())));
        QVERIFY2(waitUntil([&] { return !desktop.paintedBox(desktop.screenshot(), square).isEmpty(); }, 3000),
                 "the planet did not show again");
        QVERIFY(desktop.planetRunning());
        QVERIFY(desktop.planetWindow().has_value());
        // The timed hide is not ended by the hand-over; it ends by itself later.
        QCOMPARE(desktop.storedText(QStringLiteral("widgetHidden")),
                 std::optional<QString>(QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(E2eMenuTest)
#include "e2e_menu_test.moc"
