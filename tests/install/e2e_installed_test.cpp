// The installed program, started as its menu entry starts it, finds its program folder under
// share/veyra of its prefix and paints the planet.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "e2e/e2e_harness.h"
#include "run_tool.h"
#include "support/test_support.h"

using veyra::e2e::Desktop;
using veyra::e2e::planetSquare;
using veyra::e2e::quietSettings;
using veyra::e2e::waitUntil;

namespace {

const QPoint kWindowAt(40, 30);

// The command of the installed menu entry, found on the prefix's bin as a desktop finds it on PATH.
QString menuEntryProgram(const QString &prefix) {
    const QString entry = QString::fromUtf8(
        veyra::test::readFile(prefix + QStringLiteral("/share/applications/veyra.desktop")));
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec=")))
            return prefix + QStringLiteral("/bin/") + line.mid(5).section(QLatin1Char(' '), 0, 0);
    return QString();
}

}  // namespace

class E2eInstalledTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for both installations; each row starts its installed program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void theMenuEntryCommandPaintsThePlanet_data() {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("installed under a usr folder, as a package puts it") << "usr";
        QTest::newRow("installed under a prefix whose path has blanks") << "Program Files/Veyra";
    }
    void theMenuEntryCommandPaintsThePlanet() {
        QFETCH(QString, prefix);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString installPrefix = root.filePath(prefix);
        const veyra::test::ToolRun install = veyra::test::installInto(installPrefix);
        QVERIFY2(install.succeeded(), install.output.constData());
        const QString program = menuEntryProgram(installPrefix);
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));

        Desktop &desktop = m_desktop;
        desktop.setPlanetProgram(program);
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        // The picture comes from the installed program folder: without it nothing would be painted.
        const QRect square = planetSquare(kWindowAt, 25);
        QRect painted;
        QVERIFY2(waitUntil([&] {
                     painted =
                         desktop.paintedBox(desktop.screenshot(), QRect(QPoint(0, 0), desktop.screenSize()));
                     return !painted.isEmpty() && square.adjusted(-2, -2, 2, 2).contains(painted);
                 }),
                 qPrintable(desktop.explain(QStringLiteral("planet not painted within its square"))));
        QVERIFY2(painted.width() > square.width() * 0.8 && painted.height() > square.height() * 0.8,
                 qPrintable(QStringLiteral("painted %1 by %2 in a square of %3")
                                .arg(painted.width())
                                .arg(painted.height())
                                .arg(square.width())));
    }
};

QTEST_GUILESS_MAIN(E2eInstalledTest)
#include "e2e_installed_test.moc"
