// Ctrl and the mouse wheel resize the painted planet on a real display; the size is measured on
// screenshots and is not written to the settings file.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(20, 20);

}  // namespace

class E2eZoomTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void ctrlAndWheelResizeThePaintedPlanet_data() {
        QTest::addColumn<QString>("wheelDirection");
        QTest::addColumn<double>("gaugeSize");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("plainLines");
        QTest::addColumn<int>("ctrlLines");
        QTest::addColumn<double>("expectedGauge");

        // Button 5 is the wheel turned down (towards the user), button 4 up. Lines without Ctrl come first;
        // the Ctrl lines after them show that they were handled and did nothing.
        QTest::newRow("ctrl and wheel down enlarge the planet by 2 percent a line")
            << "1" << 25.0 << 5 << 0 << 5 << 35.0;
        QTest::newRow("ctrl and wheel up shrink the planet by 2 percent a line")
            << "1" << 25.0 << 4 << 0 << 5 << 15.0;
        QTest::newRow("the reversed wheel setting makes ctrl and wheel down shrink it")
            << "0" << 25.0 << 5 << 0 << 5 << 15.0;
        QTest::newRow("the wheel without ctrl does not resize") << "1" << 25.0 << 5 << 5 << 1 << 27.0;
        QTest::newRow("the planet grows no larger than 120 percent") << "1" << 116.0 << 5 << 0 << 5 << 120.0;
        QTest::newRow("the planet shrinks no smaller than 5 percent") << "1" << 9.0 << 4 << 0 << 5 << 5.0;
    }

    void ctrlAndWheelResizeThePaintedPlanet() {
        QFETCH(QString, wheelDirection);
        QFETCH(double, gaugeSize);
        QFETCH(int, button);
        QFETCH(int, plainLines);
        QFETCH(int, ctrlLines);
        QFETCH(double, expectedGauge);

        Desktop &desktop = m_desktop;
        const QString gaugeLine = QStringLiteral("gaugeSize=%1").arg(gaugeSize);
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)
                                      << gaugeLine
                                      << QStringLiteral("scrollWheelDirection=") + wheelDirection));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        // The picture as painted: its visible pixels lie within its square and fill most of it.
        const QRect screenArea(QPoint(0, 0), desktop.screenSize());
        const QRect square = planetSquare(kWindowAt, gaugeSize);
        QRect before;
        QVERIFY2(waitUntil([&] {
                     before = desktop.paintedBox(desktop.screenshot(), screenArea);
                     return !before.isEmpty() && square.adjusted(-2, -2, 2, 2).contains(before);
                 }),
                 qPrintable(desktop.explain(QStringLiteral("planet not painted within its square"))));
        QVERIFY2(before.width() > square.width() * 0.8,
                 qPrintable(QStringLiteral("painted %1 px wide in a %2 px square")
                                .arg(before.width())
                                .arg(square.width())));

        const QPoint pointer = planetCentre(kWindowAt, qMin(gaugeSize, expectedGauge));
        QVERIFY(desktop.moveMouse(pointer));
        for (int line = 0; line < plainLines; ++line) QVERIFY(desktop.click(pointer, button));
        QVERIFY(desktop.xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")}));
        for (int line = 0; line < ctrlLines; ++line) QVERIFY(desktop.click(pointer, button));
        QVERIFY(desktop.xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")}));

        // The picture keeps its top-left anchor and scales with the zoom.
        const double scale = expectedGauge / gaugeSize;
        const QSizeF expectedSize = QSizeF(before.size()) * scale;
        const double tolerance = qMax(3.0, expectedSize.width() * 0.02);
        QRect after;
        const bool resized = waitUntil([&] {
            after = desktop.paintedBox(desktop.screenshot(), screenArea);
            return qAbs(after.width() - expectedSize.width()) <= tolerance &&
                   qAbs(after.height() - expectedSize.height()) <= tolerance;
        });
        QVERIFY2(resized,
                 qPrintable(desktop.explain(QStringLiteral("painted %1x%2 px, expected about %3x%4 px")
                                                .arg(after.width())
                                                .arg(after.height())
                                                .arg(expectedSize.width())
                                                .arg(expectedSize.height()))));
        QVERIFY(planetSquare(kWindowAt, expectedGauge).adjusted(-2, -2, 2, 2).contains(after));
        // Still that size once a click after the wheel has been handled: no further lines were pending.
        QVERIFY(desktop.click(planetCentre(kWindowAt, expectedGauge)));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" %1").arg(kWindowAt.x()),
                                               QStringLiteral(" %1").arg(kWindowAt.y())),
                 qPrintable(desktop.explain(QStringLiteral("the marker click was not taken"))));
        QCOMPARE(desktop.paintedBox(desktop.screenshot(), screenArea).size(), after.size());

        QCOMPARE(desktop.settingValue(QStringLiteral("gaugeSize")), QString::number(gaugeSize));
    }
};

QTEST_GUILESS_MAIN(E2eZoomTest)
#include "e2e_zoom_test.moc"
