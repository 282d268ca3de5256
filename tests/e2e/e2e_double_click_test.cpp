// A double-click on the planet runs the configured command; after Shift (or any key with a modifier)
// it opens the configured file instead, through the desktop's opener (a stand-in xdg-open here).
#include <QTest>

#include "e2e/e2e_harness.h"
#include "support/test_support.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(200, 150);

QStringList linesOf(const QString &path) {
    return QString::fromUtf8(veyra::test::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The opener gets a path or a file URL; both name the same file.
bool namesFile(const QString &argument, const QString &path) {
    return argument == path || QUrl(argument).toLocalFile() == path;
}

// Whether a process runs whose command line names the file (a script runs as "/bin/sh <file> ...").
bool programRuns(const QString &file) {
    const QByteArray wanted = file.toUtf8();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.front() < QLatin1Char('0') || pid.front() > QLatin1Char('9')) continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(wanted)) return true;
    }
    return false;
}

}  // namespace

class E2eDoubleClickTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void doubleClickRunsTheCommandOrOpensTheFile_data() {
        QTest::addColumn<bool>("blankCommand");
        QTest::addColumn<QStringList>("keysBefore");
        QTest::addColumn<bool>("runsCommand");
        QTest::addColumn<bool>("opensFile");

        QTest::newRow("a double-click runs the command") << false << QStringList() << true << false;
        QTest::newRow("shift and then a double-click open the file instead")
            << false << QStringList{QStringLiteral("shift")} << false << true;
        QTest::newRow("ctrl alone arms the double-click to open the file too")
            << false << QStringList{QStringLiteral("ctrl")} << false << true;
        QTest::newRow("a plain key after shift disarms it and the command runs")
            << false << QStringList{QStringLiteral("shift"), QStringLiteral("a")} << true << false;
        QTest::newRow("a command of blanks does nothing even with shift armed")
            << true << QStringList{QStringLiteral("shift")} << false << false;
    }

    void doubleClickRunsTheCommandOrOpensTheFile() {
        QFETCH(bool, blankCommand);
        QFETCH(QStringList, keysBefore);
        QFETCH(bool, runsCommand);
        QFETCH(bool, opensFile);

        Desktop &desktop = m_desktop;
        const QString commandRan = desktop.scratchPath(QStringLiteral("command-ran"));
        const QString opened = desktop.scratchPath(QStringLiteral("opened"));
        const QString command = desktop.scratchPath(QStringLiteral("on-double-click.sh"));
        const QString document = desktop.scratchPath(QStringLiteral("notes.txt"));
        QVERIFY(veyra::test::writeFile(command, "#!/bin/sh\necho ran >> '" + commandRan.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(command, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(veyra::test::writeFile(document, "notes\n"));
        QVERIFY(desktop.putOnPath(QStringLiteral("xdg-open"),
                                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n"));
        const QString opener = desktop.scratchPath(QStringLiteral("bin/xdg-open"));

        const QString commandLine = blankCommand ? QStringLiteral("\"   \"") : command;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)
                                      << QStringLiteral("dblClickCommand=") + commandLine
                                      << QStringLiteral("openFile=") + document));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        // A single click gives the planet the keyboard; its release stores the place, so once that is
        // written the keys go to the planet. It lies 30 pixels from the double-click: a click that far
        // away never pairs with it into a double-click, however soon the next one comes.
        const QPoint centre = planetCentre(kWindowAt, 25);
        const QPoint aside = centre + QPoint(0, 30);
        QVERIFY(desktop.click(aside));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" %1").arg(kWindowAt.x()),
                                               QStringLiteral(" %1").arg(kWindowAt.y())),
                 qPrintable(desktop.explain(QStringLiteral("the single click was not taken"))));
        for (const QString &key : keysBefore) QVERIFY(desktop.key(key));
        QVERIFY(desktop.click(centre, 1, 2));

        if (runsCommand)
            QVERIFY2(waitUntil([&] { return QFile::exists(commandRan); }),
                     qPrintable(desktop.explain(QStringLiteral("the command did not run"))));
        if (opensFile)
            QVERIFY2(waitUntil([&] { return QFile::exists(opened); }),
                     qPrintable(desktop.explain(QStringLiteral("the file was not opened"))));
        // A drag after the double-click, away from it so it is no third click, stores a new place: once
        // it is there, the double-click has been handled, and whatever it started has been started (a
        // program is started before the start returns). Once none of them still runs, both records are
        // complete.
        QVERIFY(desktop.drag(aside, aside + QPoint(1, 1), 1));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" %1").arg(kWindowAt.x() + 1),
                                               QStringLiteral(" %1").arg(kWindowAt.y() + 1)),
                 qPrintable(desktop.explain(QStringLiteral("the marker drag was not taken"))));
        QVERIFY2(waitUntil([&] { return !programRuns(command) && !programRuns(opener); }),
                 "the command or the opener never ended");

        QCOMPARE(linesOf(commandRan).size(), runsCommand ? 1 : 0);
        const QStringList openedArguments = linesOf(opened);
        QCOMPARE(openedArguments.size(), opensFile ? 1 : 0);
        if (opensFile)
            QVERIFY2(namesFile(openedArguments.first(), document), qPrintable(openedArguments.first()));
        QVERIFY(desktop.planetRunning());
    }
};

QTEST_GUILESS_MAIN(E2eDoubleClickTest)
#include "e2e_double_click_test.moc"
