// A double-click on the planet runs the configured command; after Shift (or any key with a modifier)
// it opens the configured file instead, through the desktop's opener (a stand-in xdg-open here).
#include <QtTest>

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

}  // namespace

class E2eDoubleClickTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

        Desktop desktop;
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        const QString commandRan = desktop.scratchPath(QStringLiteral("command-ran"));
        const QString opened = desktop.scratchPath(QStringLiteral("opened"));
        const QString command = desktop.scratchPath(QStringLiteral("on-double-click.sh"));
        const QString document = desktop.scratchPath(QStringLiteral("notes.txt"));
        QVERIFY(veyra::test::writeFile(command, "#!/bin/sh\necho ran >> '" + commandRan.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(command, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(veyra::test::writeFile(document, "notes\n"));
        QVERIFY(desktop.putOnPath(QStringLiteral("xdg-open"),
                                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened.toUtf8() + "'\n"));

        const QString commandLine = blankCommand ? QStringLiteral("\"   \"") : command;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)
                                      << QStringLiteral("dblClickCommand=") + commandLine
                                      << QStringLiteral("openFile=") + document));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        // A single click gives the planet the keyboard; the pause keeps it apart from the double-click.
        const QPoint centre = planetCentre(kWindowAt, 25);
        QVERIFY(desktop.click(centre));
        veyra::e2e::pause(700);
        for (const QString &key : keysBefore) {
            QVERIFY(desktop.key(key));
            veyra::e2e::pause(100);
        }
        QVERIFY(desktop.click(centre, 1, 2));

        if (runsCommand)
            QVERIFY2(waitUntil([&] { return QFile::exists(commandRan); }),
                     qPrintable(desktop.explain(QStringLiteral("the command did not run"))));
        if (opensFile)
            QVERIFY2(waitUntil([&] { return QFile::exists(opened); }),
                     qPrintable(desktop.explain(QStringLiteral("the file was not opened"))));
        // A drag after the double-click stores a new place: once it is there, the double-click has been
        // handled. What it started may still be on its way, so the other outcome gets a moment more.
        veyra::e2e::pause(600);  // not a triple click with the marker
        QVERIFY(desktop.drag(centre, centre + QPoint(1, 1), 1));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" %1").arg(kWindowAt.x() + 1),
                                               QStringLiteral(" %1").arg(kWindowAt.y() + 1)),
                 qPrintable(desktop.explain(QStringLiteral("the marker drag was not taken"))));
        veyra::e2e::pause(500);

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
