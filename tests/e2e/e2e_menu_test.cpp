// The right-click menu on a real display: it opens over the planet, locks the widget in place, and hides
// it until a second copy started with "unhide" asks the running one to show it again.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(200, 150);
// Menu items counted from the end: "Close Widget" is 1.
constexpr int kHideWidget = 2;
constexpr int kLockWidget = 3;

}  // namespace

class E2eMenuTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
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

        Desktop &desktop = m_desktop;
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
        Desktop &desktop = m_desktop;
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
        Desktop &desktop = m_desktop;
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

        // The hand-over copy writes its request and ends; the running copy takes the request from the
        // file and shows the planet again. How soon is for the benchmark to say.
        QCOMPARE(desktop.runSecondCopy({QStringLiteral("unhide")}), 0);
        QVERIFY2(waitUntil([&] { return !desktop.storedText(QStringLiteral("unhide")).has_value(); }),
                 qPrintable(desktop.explain(QStringLiteral("the request was not taken up"))));
        QVERIFY2(waitUntil([&] { return !desktop.paintedBox(desktop.screenshot(), square).isEmpty(); }),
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
