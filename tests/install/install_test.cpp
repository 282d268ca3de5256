// `cmake --install` into a fresh prefix: the program, its program folder, the menu entry, the icons
// and the AppStream description, each where a desktop looks for it and accepted by its validator.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "run_tool.h"
#include "support/test_support.h"

using veyra::test::runTool;

namespace {

// Path of the menu entry relative to the prefix, shared by the placement row, the validator and
// every check that reads a key from it.
const QString kDesktopEntry = QStringLiteral("share/applications/veyra.desktop");
// VEYRA_TEST_APP_ID must expand to a string literal, since it is joined to the two pieces around
// it at compile time into one path.
const QString kMetainfo = QStringLiteral("share/metainfo/" VEYRA_TEST_APP_ID ".metainfo.xml");

// The value of a key in the [Desktop Entry] group, as a desktop reads it; empty when missing.
QString desktopEntryValue(const QString &path, const QString &key) {
    const QString text = QString::fromUtf8(veyra::test::readFile(path));
    bool inGroup = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Any group header ends the previous group, so a key that appears only under a later group
        // such as an action group is never returned.
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // The match needs the exact key followed by '=', so "Name[de]=..." does not answer for
        // "Name". For "Exec=planet" and key "Exec" (4 chars), mid(5) gives "planet". The first
        // matching line in the group wins.
        if (inGroup && line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
    }
    // Reached when no line of the [Desktop Entry] group starts with the key and '='.
    return QString();
}

// Every file below `folder`, as paths relative to it.
QStringList filesBelow(const QString &folder) {
    QStringList files;
    // Hidden files count as well, and only files are listed, so an empty folder on either side
    // does not change the comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
    // Sorted so that the list comparison does not depend on the order the iterator walks the disk.
    files.sort();
    return files;
}

}  // namespace

// All test functions check one installation, made once in initTestCase into m_prefix, which
// QTemporaryDir deletes when the test object goes.
class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    // Turns a path relative to the prefix, such as "bin/planet", into its full path in the
    // temporary installation.
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_prefix.isValid());
        // If the install fails here, QtTest runs none of the test functions, so only this failure
        // and the tool's output are reported.
        const veyra::test::ToolRun install = veyra::test::installInto(m_prefix.path());
        QVERIFY2(install.succeeded(), install.output.constData());
    }

    void eachFileIsWhereTheDesktopLooksForIt_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::newRow("the program is bin/planet and can be run") << "bin/planet" << true;
        QTest::newRow("the planet picture is in the program folder under share/veyra")
            << "share/veyra/resources/images/Veyra.png" << false;
        QTest::newRow("the lock sound is in the program folder")
            << "share/veyra/resources/sounds/lock.wav" << false;
        QTest::newRow("the web addresses are in the program folder")
            << "share/veyra/resources/links.ini" << false;
        QTest::newRow("the help file is in the program folder") << "share/veyra/help/Help.chm" << false;
        QTest::newRow("the help pages for the browser are in the program folder")
            << "share/veyra/help/html/index.html" << false;
        QTest::newRow("the menu entry is in share/applications") << kDesktopEntry << false;
        QTest::newRow("the AppStream description is in share/metainfo") << kMetainfo << false;
        QTest::newRow("the largest icon is in the hicolor theme")
            << "share/icons/hicolor/256x256/apps/veyra.png" << false;
    }
    void eachFileIsWhereTheDesktopLooksForIt() {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo file(installed(path));
        // isFile is false for a folder of the same name, so a folder in the file's place fails
        // here too.
        QVERIFY2(file.isFile(), qPrintable(path + " is not installed"));
        QVERIFY2(file.size() > 0, qPrintable(path + " is empty"));
        // The comparison goes both ways: the program must be executable, and every data file must
        // not be.
        QCOMPARE(file.isExecutable(), executable);
    }

    void theProgramFolderIsInstalledWholeAndUnchanged_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("every picture, sound and text file of the build is installed as built") << "resources";
        QTest::newRow("every help file of the build is installed as built") << "help";
    }
    void theProgramFolderIsInstalledWholeAndUnchanged() {
        QFETCH(QString, folder);
        const QString built = veyra::test::programDir() + QLatin1Char('/') + folder;
        const QString copy = installed(QStringLiteral("share/veyra/") + folder);
        const QStringList files = filesBelow(built);
        // Without this check, an empty or missing build folder would compare equal to an empty
        // installed one and pass.
        QVERIFY(!files.isEmpty());
        // The same names first, then the same bytes, so an extra, missing or altered file each
        // fails on its own.
        QCOMPARE(filesBelow(copy), files);
        for (const QString &file : files)
            QVERIFY2(veyra::test::readFile(copy + QLatin1Char('/') + file) ==
                         veyra::test::readFile(built + QLatin1Char('/') + file),
                     qPrintable(file + " differs from the build's"));
    }

    // Exactly one entry may appear, so any extra file in bin fails, hidden ones included.
    void onlyTheProgramIsInstalledAsAProgram() {
        // The build's helpers and tests share its bin folder; none of them belongs to an installation.
        QCOMPARE(QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("planet")});
    }

    void eachIconIsThePlanetAtItsSize_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("the %d-pixel icon is a planet on a transparent square of that size", size) << size;
    }
    void eachIconIsThePlanetAtItsSize() {
        QFETCH(int, size);
        const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/veyra.png").arg(size));
        // Converted so that qAlpha reads a real alpha channel whatever format the file was stored
        // in; a missing file gives a null image, caught on the next line.
        const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!icon.isNull(), qPrintable(path + " is missing or unreadable"));
        QCOMPARE(icon.size(), QSize(size, size));
        // Two opposite corners must be fully transparent and the centre fully opaque; for size 16
        // that is (0,0), (15,15) and (8,8).
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        // Lit from the upper left, as the big picture: the upper left of the disc is brighter.
        const QRgb lit = icon.pixel(size * 3 / 8, size * 3 / 8);
        // With integer division, size 16 compares (6,6) with (10,10), and size 22 compares (8,8)
        // with (13,13).
        const QRgb shaded = icon.pixel(size * 5 / 8, size * 5 / 8);
        QVERIFY2(qGray(lit) > qGray(shaded),
                 qPrintable(QStringLiteral("lit %1, shaded %2").arg(qGray(lit)).arg(qGray(shaded))));
    }

    void theMenuEntryIsValid() {
        const veyra::test::ToolRun check =
            runTool(QStringLiteral("desktop-file-validate"), {installed(kDesktopEntry)});
        QVERIFY2(check.finished, "desktop-file-validate did not run");
        // The exit code and an empty output are both required, so a warning the validator prints
        // still fails the test.
        QVERIFY2(check.exitCode == 0 && check.output.trimmed().isEmpty(), check.output.constData());
    }

    void theMenuEntrySaysWhatADesktopShows_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("it is an application") << "Type"
                                              << "Application";
        QTest::newRow("its name is Veyra") << "Name"
                                           << "Veyra";
        QTest::newRow("it starts planet") << "Exec"
                                          << "planet";
        QTest::newRow("it shows the veyra icon") << "Icon"
                                                 << "veyra";
        // The whole value is compared, the trailing semicolon included.
        QTest::newRow("it is listed with the accessories") << "Categories"
                                                           << "Utility;";
        QTest::newRow("it needs no terminal") << "Terminal"
                                              << "false";
    }
    void theMenuEntrySaysWhatADesktopShows() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(desktopEntryValue(installed(kDesktopEntry), key), value);
    }

    void theMenuEntryHasAOneLineComment() {
        const QString comment = desktopEntryValue(installed(kDesktopEntry), QStringLiteral("Comment"));
        // A desktop shows the comment as a tooltip, so an empty or missing value fails.
        QVERIFY(!comment.isEmpty());
        QVERIFY(!comment.contains(QLatin1Char('\n')));
    }

    void theMenuEntryNamesWhatIsInstalled_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("installedAs");
        QTest::newRow("its command is the installed program") << "Exec"
                                                              << "bin/%1";
        QTest::newRow("its icon is in the hicolor theme") << "Icon"
                                                          << "share/icons/hicolor/48x48/apps/%1.png";
    }
    void theMenuEntryNamesWhatIsInstalled() {
        QFETCH(QString, key);
        QFETCH(QString, installedAs);
        const QString value = desktopEntryValue(installed(kDesktopEntry), key);
        QVERIFY(!value.isEmpty());
        // The key's value fills %1: Exec "planet" must exist as bin/planet and Icon "veyra" as the
        // 48-pixel veyra.png.
        QVERIFY2(QFileInfo(installed(installedAs.arg(value))).isFile(), qPrintable(installedAs.arg(value)));
    }

    void theAppStreamDescriptionIsValid() {
        const veyra::test::ToolRun check =
            runTool(QStringLiteral("appstreamcli"),
                    {QStringLiteral("validate"), QStringLiteral("--no-net"), installed(kMetainfo)});
        // Only the exit status counts here; --no-net keeps the validator from checking anything
        // online.
        QVERIFY2(check.succeeded(), check.output.constData());
    }

    void theAppStreamDescriptionMatchesTheInstallation() {
        // Checked as a software centre reads the tree: the description, its menu entry and its icon together.
        const veyra::test::ToolRun check =
            runTool(QStringLiteral("appstreamcli"),
                    {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), m_prefix.path()});
        QVERIFY2(check.succeeded(), check.output.constData());
        const QString text = QString::fromUtf8(veyra::test::readFile(installed(kMetainfo)));
        // The launchable ties the description to the installed menu entry's file name, and the
        // release must carry this build's version.
        QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">veyra.desktop</launchable>")));
        QVERIFY(text.contains(QStringLiteral("<release version=\"" VEYRA_TEST_VERSION "\"")));
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "install_test.moc"
