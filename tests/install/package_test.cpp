// `cpack -G DEB` of this build: the Debian package holds the installation under /usr and nothing
// else, and names the libraries it needs as Debian packages.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "run_tool.h"

using veyra::test::runTool;

// Packs once in initTestCase and keeps the package path and its file list, which every later test
// reads without running cpack again.
class PackageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_output;
    QString m_package;
    QStringList m_files;  // as dpkg-deb lists them: "./usr/bin/planet"

    // Returns an empty string when dpkg-deb fails, so a caller that needs a non-empty field fails
    // even when the package is unreadable.
    QString field(const QString &name) const {
        const veyra::test::ToolRun run =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, name});
        return run.succeeded() ? QString::fromUtf8(run.output).trimmed() : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_output.isValid());
        // The build tree's cpack with this build's CPackConfig.cmake, writing into a fresh
        // temporary folder through -B.
        const veyra::test::ToolRun pack =
            runTool(QString::fromUtf8(veyra::test::kCPack),
                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                     QString::fromUtf8(veyra::test::kBuildDir) + QStringLiteral("/CPackConfig.cmake"),
                     QStringLiteral("-B"), m_output.path()});
        QVERIFY2(pack.succeeded(), pack.output.constData());
        const QStringList packages = QDir(m_output.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // The output folder starts empty, so exactly one .deb means cpack made exactly one
        // package.
        QCOMPARE(packages.size(), 1);
        m_package = m_output.filePath(packages.first());

        const veyra::test::ToolRun list =
            runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
        QVERIFY2(list.succeeded(), list.output.constData());
        // "-rwxr-xr-x root/root 12345 2026-01-01 00:00 ./usr/bin/planet": the path is the last column.
        for (const QString &line :
             QString::fromUtf8(list.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            m_files.append(line.section(QLatin1Char(' '), -1));
        // An empty list would let the check that every file lies under /usr pass with nothing
        // checked.
        QVERIFY(!m_files.isEmpty());
    }

    void thePackageIsNamedAfterItsVersionAndArchitecture() {
        const QString architecture = field(QStringLiteral("Architecture"));
        QVERIFY(!architecture.isEmpty());
        // For an "amd64" architecture, the name must be veyra_, then the test version, then
        // _amd64.deb.
        QCOMPARE(QFileInfo(m_package).fileName(),
                 QStringLiteral("veyra_" VEYRA_TEST_VERSION "_%1.deb").arg(architecture));
        QCOMPARE(field(QStringLiteral("Package")), QStringLiteral("veyra"));
        QCOMPARE(field(QStringLiteral("Version")), QStringLiteral(VEYRA_TEST_VERSION));
        QVERIFY(!field(QStringLiteral("Maintainer")).isEmpty());
        QVERIFY(!field(QStringLiteral("Description")).isEmpty());
    }

    void thePackageHoldsTheInstallation_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("the program") << "./usr/bin/planet";
        QTest::newRow("the planet picture of the program folder")
            << "./usr/share/veyra/resources/images/Veyra.png";
        QTest::newRow("a sound of the program folder") << "./usr/share/veyra/resources/sounds/ting.wav";
        QTest::newRow("the help file") << "./usr/share/veyra/help/Help.chm";
        QTest::newRow("the menu entry") << "./usr/share/applications/veyra.desktop";
        QTest::newRow("the smallest icon") << "./usr/share/icons/hicolor/16x16/apps/veyra.png";
        QTest::newRow("the largest icon") << "./usr/share/icons/hicolor/256x256/apps/veyra.png";
        QTest::newRow("the AppStream description")
            << "./usr/share/metainfo/" VEYRA_TEST_APP_ID ".metainfo.xml";
    }
    void thePackageHoldsTheInstallation() {
        QFETCH(QString, path);
        QVERIFY2(m_files.contains(path), qPrintable(path + " is not in the package:\n" + m_files.join('\n')));
    }

    void everyFileLiesUnderUsrBinOrUsrShare() {
        for (const QString &path : std::as_const(m_files)) {
            // Folder entries on the way down are allowed: "./", "./usr" and "./usr/" are each a
            // prefix of "./usr/".
            const bool allowed = path == QLatin1String("./") || QStringLiteral("./usr/").startsWith(path) ||
                                 path.startsWith(QLatin1String("./usr/bin/")) ||
                                 path.startsWith(QLatin1String("./usr/share/"));
            QVERIFY2(allowed, qPrintable(path + " lies outside /usr/bin and /usr/share"));
        }
        // At least one character must follow "./usr/bin/", so the folder entry itself is left out
        // and only programs remain.
        const QStringList programs = m_files.filter(QRegularExpression(QStringLiteral("^\\./usr/bin/.")));
        QCOMPARE(programs, QStringList{QStringLiteral("./usr/bin/planet")});
    }

    void theDependenciesComeFromTheLibrariesTheProgramLinks_data() {
        QTest::addColumn<QString>("dependency");
        QTest::newRow("Qt's widgets, found from the program's libraries") << "libqt6widgets6";
        QTest::newRow("the sound library, found from the program's libraries") << "libcanberra0";
        QTest::newRow("the C library, found from the program's libraries") << "libc6";
        QTest::newRow("Qt's X11 platform plugin, which the program opens at run time") << "qt6-qpa-plugins";
    }
    void theDependenciesComeFromTheLibrariesTheProgramLinks() {
        QFETCH(QString, dependency);
        const QString depends = field(QStringLiteral("Depends"));
        QStringList names;
        for (const QString &entry : depends.split(QLatin1Char(','), Qt::SkipEmptyParts))
            names.append(entry.trimmed().section(QLatin1Char(' '), 0, 0));
        QVERIFY2(names.contains(dependency), qPrintable(QStringLiteral("Depends: ") + depends));
    }
};

QTEST_GUILESS_MAIN(PackageTest)
#include "package_test.moc"
