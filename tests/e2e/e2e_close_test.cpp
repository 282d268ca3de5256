// "Close Widget" in the right-click menu writes the window's place and ends the program.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

// "Close Widget" is the menu's last item.
constexpr int kCloseWidget = 1;

}  // namespace

class E2eCloseTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void closeWritesThePositionAndEnds_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("dragBy");
        QTest::addColumn<QString>("storedX");
        QTest::addColumn<QString>("storedY");

        // Before closing, the file is changed by hand to another place: closing must write the window's.
        QTest::newRow("closing writes the window's own place over what the file says")
            << QPoint(200, 150) << QPoint(0, 0) << " 200"
            << " 150";
        QTest::newRow("closing a widget dragged past the left edge writes its left without a blank")
            << QPoint(30, 150) << QPoint(-70, 0) << "-40"
            << " 150";
    }

    void closeWritesThePositionAndEnds() {
        QFETCH(QPoint, start);
        QFETCH(QPoint, dragBy);
        QFETCH(QString, storedX);
        QFETCH(QString, storedY);

        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(start)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        QPoint pointer = planetCentre(start, 25);
        if (!dragBy.isNull()) {
            QVERIFY(desktop.drag(pointer, pointer + dragBy, 4, [&](const QPoint &at) {
                return desktop.planetPosition() == std::optional<QPoint>(start + at - pointer);
            }));
            pointer += dragBy;
            QVERIFY(desktop.waitForStoredPosition(storedX, storedY));
        }
        QVERIFY(desktop.writeSettings(quietSettings(QPoint(10, 20))));

        QVERIFY2(desktop.chooseFromMenu(pointer, kCloseWidget),
                 qPrintable(desktop.explain(QStringLiteral("the menu did not work"))));
        QVERIFY2(desktop.waitForPlanetExit(),
                 qPrintable(desktop.explain(QStringLiteral("the program did not end"))));
        QCOMPARE(desktop.planet().exitStatus(), QProcess::NormalExit);
        QCOMPARE(desktop.planet().exitCode(), 0);

        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")), std::optional<QString>(storedX));
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormY")), std::optional<QString>(storedY));
        // The rest of the file is as it was.
        QCOMPARE(desktop.settingValue(QStringLiteral("firstTimeRun")), QStringLiteral("false"));
        QCOMPARE(desktop.settingValue(QStringLiteral("enableSounds")), QStringLiteral("0"));
        QVERIFY(waitUntil([&] { return !desktop.planetWindow().has_value(); }));
    }
};

QTEST_GUILESS_MAIN(E2eCloseTest)
#include "e2e_close_test.moc"
