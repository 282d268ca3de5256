// The hand-over through the real program on a real display: only the single argument "unhide" leaves
// the request and ends; with Qt's own options beside it, or anything else, the widget starts.
#include <QTest>

#include "e2e/e2e_harness.h"

using veyra::e2e::Desktop;
using veyra::e2e::planetCentre;
using veyra::e2e::quietSettings;

namespace {

const QPoint kWindowAt(200, 150);
// "Close Widget" is the menu's last item.
constexpr int kCloseWidget = 1;

}  // namespace

class E2eCommandLineTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void onlyUnhideAloneHandsOver_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("unhide alone leaves the request and ends") << QStringList{"unhide"} << true;
        QTest::newRow("unhide with Qt's -reverse after it starts the widget")
            << QStringList{"unhide", "-reverse"} << false;
        QTest::newRow("unhide with Qt's -style fusion after it starts the widget")
            << QStringList{"unhide", "-style", "fusion"} << false;
        QTest::newRow("unhide after Qt's -reverse starts the widget")
            << QStringList{"-reverse", "unhide"} << false;
        QTest::newRow("--help with another argument starts the widget")
            << QStringList{"--help", "-reverse"} << false;
    }
    void onlyUnhideAloneHandsOver() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, handsOver);

        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));

        if (handsOver) {
            QCOMPARE(desktop.runSecondCopy(arguments), 0);
            QCOMPARE(desktop.storedText(QStringLiteral("unhide")),
                     std::optional<QString>(QStringLiteral("true")));
        } else {
            QVERIFY2(desktop.startPlanet(arguments), qPrintable(desktop.error()));
            // Closing from the menu can only be answered by a widget that went on past the hand-over.
            QVERIFY2(desktop.chooseFromMenu(planetCentre(kWindowAt, 25), kCloseWidget),
                     qPrintable(desktop.explain(QStringLiteral("the menu did not work"))));
            QVERIFY2(desktop.waitForPlanetExit(),
                     qPrintable(desktop.explain(QStringLiteral("the program did not end"))));
            QCOMPARE(desktop.planet().exitStatus(), QProcess::NormalExit);
            QCOMPARE(desktop.planet().exitCode(), 0);
            QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")),
                     std::optional<QString>(QStringLiteral(" 200")));
            QCOMPARE(desktop.storedText(QStringLiteral("unhide")), std::nullopt);
        }
    }
};

QTEST_GUILESS_MAIN(E2eCommandLineTest)
#include "e2e_command_line_test.moc"
