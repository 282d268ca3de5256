// Only the painted planet takes the mouse: a click on a transparent part of the large planet window
// reaches the window below it, a click on the planet does not.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(100, 100);
const QRect kTargetArea(40, 40, 600, 500);
const QRgb kTargetColour = qRgb(0x80, 0x20, 0x20);
// A point over the target and the planet window's transparent part, clicked last as a marker that all
// earlier clicks were delivered.
const QPoint kMarkerClick(600, 500);

QString recordOf(const QPoint &at) {
    return QStringLiteral("%1 %2").arg(at.x()).arg(at.y());
}

}  // namespace

class E2eClickThroughTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void onlyThePaintedPlanetTakesClicks_data() {
        QTest::addColumn<QPoint>("clickAt");
        QTest::addColumn<bool>("reachesWindowBelow");

        QTest::newRow("a click far inside the transparent window reaches the window below")
            << QPoint(500, 400) << true;
        QTest::newRow("a click right of the planet reaches the window below")
            << kWindowAt + QPoint(200, 80) << true;
        QTest::newRow("a click just above the planet reaches the window below")
            << kWindowAt + QPoint(75, 3) << true;
        QTest::newRow("a click in the middle of the planet stays with the planet")
            << planetCentre(kWindowAt, 25) << false;
        QTest::newRow("a click near the planet's left edge stays with the planet")
            << planetCentre(kWindowAt, 25) - QPoint(60, 0) << false;
    }

    void onlyThePaintedPlanetTakesClicks() {
        QFETCH(QPoint, clickAt);
        QFETCH(bool, reachesWindowBelow);

        Desktop &desktop = m_desktop;
        QVERIFY2(desktop.startClickTarget(kTargetArea), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        const std::optional<QRect> window = desktop.windowGeometry(desktop.planetWindow().value_or(0));
        QVERIFY(window.has_value());
        // The planet form is 1200 x 1200 from its position; the native window behind it covers only what
        // is drawn, and the clicks that should pass through must do so anywhere on the form.
        const QRect form(window->topLeft(), QSize(1200, 1200));
        QVERIFY2(form.contains(clickAt) && form.contains(kMarkerClick),
                 "the clicks must fall on the planet form");
        QVERIFY(kTargetArea.contains(clickAt));

        // What a person sees there: the window below where the planet window is transparent.
        QImage shot;
        QVERIFY(waitUntil([&] {
            shot = desktop.screenshot();
            return !shot.isNull() && shot.pixel(kMarkerClick) == kTargetColour &&
                   (shot.pixel(clickAt) == kTargetColour) == reachesWindowBelow;
        }));

        // The marker lies far from every click under test, so the two never pair into a double-click.
        QVERIFY(desktop.click(clickAt));
        QVERIFY(desktop.click(kMarkerClick));
        QVERIFY2(waitUntil([&] { return desktop.clickTargetRecords().contains(recordOf(kMarkerClick)); }),
                 "the window below never got the marker click");

        const QStringList expected = reachesWindowBelow
                                         ? QStringList{recordOf(clickAt), recordOf(kMarkerClick)}
                                         : QStringList{recordOf(kMarkerClick)};
        QCOMPARE(desktop.clickTargetRecords(), expected);
        // The planet itself got the click that stayed with it: its release stores the position.
        if (!reachesWindowBelow) {
            QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" 100"), QStringLiteral(" 100")),
                     qPrintable(desktop.explain(QStringLiteral("the planet did not get the click"))));
        } else {
            QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")),
                     std::optional<QString>(QStringLiteral("100")));
        }
    }
};

QTEST_GUILESS_MAIN(E2eClickThroughTest)
#include "e2e_click_through_test.moc"
