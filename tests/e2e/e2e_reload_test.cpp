// F5 on the planet reloads the widget inside the running process: it comes back where the settings file
// says, not where it was on screen.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(200, 150);

}  // namespace

class E2eReloadTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void reloadPlacesTheWidgetFromTheFile_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QPoint>("writtenByHand");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QPoint>("expected");

        // The screen is 1024 x 768; start-up keeps at least part of the widget on it.
        QTest::newRow("F5 brings the widget to the position last written to the file")
            << "F5" << QPoint(350, 260) << true << QPoint(350, 260);
        QTest::newRow("F5 puts a position beyond the left and top edges back on the screen")
            << "F5" << QPoint(-40, -30) << true << QPoint(10, 0);
        QTest::newRow("F5 puts a position beyond the right and bottom edges back on the screen")
            << "F5" << QPoint(1000, 740) << true << QPoint(874, 618);
        QTest::newRow("another function key does not reload")
            << "F4" << QPoint(350, 260) << false << kWindowAt;
    }

    void reloadPlacesTheWidgetFromTheFile() {
        QFETCH(QString, key);
        QFETCH(QPoint, writtenByHand);
        QFETCH(bool, reloads);
        QFETCH(QPoint, expected);

        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const qint64 pid = desktop.planet().processId();
        const quint64 window = desktop.planetWindow().value_or(0);

        // A click gives the planet the keyboard; its release writes the position, so wait for that
        // before the file is changed behind the program's back.
        QVERIFY(desktop.click(planetCentre(kWindowAt, 25)));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" 200"), QStringLiteral(" 150")),
                 qPrintable(desktop.explain(QStringLiteral("the click was not taken"))));
        QVERIFY(desktop.writeSettings(quietSettings(writtenByHand)));
        QFile::remove(desktop.firstFrameMarker());

        QVERIFY(desktop.key(key));
        if (reloads) {
            QVERIFY2(waitUntil([&] { return QFile::exists(desktop.firstFrameMarker()); }),
                     qPrintable(desktop.explain(QStringLiteral("no reload"))));
            // The new window's size is known once it shows; mutter and KWin keep a new window wholly
            // on the screen.
            QVERIFY(waitUntil([&] { return desktop.planetWindow() != std::optional<quint64>(window); }));
            const std::optional<QRect> shown = desktop.windowGeometry(desktop.planetWindow().value_or(0));
            QVERIFY(shown.has_value());
            expected = desktop.allowedPlace(expected, shown->size());
            QVERIFY2(waitUntil([&] { return desktop.planetPosition() == std::optional<QPoint>(expected); }),
                     qPrintable(desktop.explain(QStringLiteral("the widget is not at the expected place"))));
            QVERIFY(desktop.planetWindow() != std::optional<quint64>(window));
            // Reloading writes no position of its own.
            QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")),
                     std::optional<QString>(QString::number(writtenByHand.x())));
        } else {
            // A click after the key stores the place with its leading blank: once it is there, the
            // key before it has been handled too.
            QVERIFY(desktop.click(planetCentre(expected, 25)));
            QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" %1").arg(expected.x()),
                                                   QStringLiteral(" %1").arg(expected.y())),
                     qPrintable(desktop.explain(QStringLiteral("the marker click was not taken"))));
            QVERIFY(!QFile::exists(desktop.firstFrameMarker()));
            QCOMPARE(desktop.planetWindow(), std::optional<quint64>(window));
        }
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(expected));
        // The same process carries on.
        QVERIFY(desktop.planetRunning());
        QCOMPARE(desktop.planet().processId(), pid);
    }
};

QTEST_GUILESS_MAIN(E2eReloadTest)
#include "e2e_reload_test.moc"
