// The arguments as typed: what the hand-over rule reads, what --help and --version print from the
// real program (without a display, so that starting the widget could not go unnoticed), and which
// display platform the program picks.
#include "app/command_line.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace {

// Builds a real argc and argv, with "planet" as the program name and each argument as UTF-8 bytes.
// argv is filled only once bytes is complete, so its pointers stay valid through the call. The
// closing null is not counted in argc.
QString typed(const QStringList &arguments) {
    std::vector<QByteArray> bytes{QByteArrayLiteral("planet")};
    for (const QString &argument : arguments) bytes.push_back(argument.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes) argv.push_back(b.constData());
    argv.push_back(nullptr);
    return veyra::typedCommandLine(static_cast<int>(bytes.size()), argv.data());
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCommandLineIsReadAsTyped_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("commandLine");
        // With no arguments the program name alone gives an empty command line, so the program
        // name never appears in the result.
        QTest::newRow("no argument is an empty command line") << QStringList{} << "";
        QTest::newRow("unhide alone is unhide") << QStringList{"unhide"} << "unhide";
        // Qt's own options are not taken out, so the hand-over rule sees them and does not treat
        // the line as a bare "unhide".
        QTest::newRow("Qt's -reverse after unhide stays in the command line")
            << QStringList{"unhide", "-reverse"} << "unhide -reverse";
        QTest::newRow("Qt's -style fusion after unhide stays in the command line")
            << QStringList{"unhide", "-style", "fusion"} << "unhide -style fusion";
        // Arguments are joined by single spaces, so an empty last argument leaves a trailing
        // blank.
        QTest::newRow("an empty argument after unhide still counts")
            << QStringList{"unhide", ""} << "unhide ";
        QTest::newRow("non-ASCII arguments are read as UTF-8") << QStringList{"Éunhide"} << "Éunhide";
    }
    void theCommandLineIsReadAsTyped() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, commandLine);
        QCOMPARE(typed(arguments), commandLine);
    }

    void helpAndVersionAnswerWithoutStartingTheWidget_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("configHomeSet");
        QTest::addColumn<QStringList>("expectedLines");

        const QStringList usage{
            "Usage: planet [unhide | --help | --version]",
            "  planet unhide     ask the widget that is already running to show itself again"};
        // %config% and %home% stand for the scratch folders and are filled in before the lines are
        // compared.
        QTest::newRow("--help prints the usage with the hand-over and the settings file in XDG_CONFIG_HOME")
            << "--help" << true << (usage + QStringList{"Settings file: %config%/Veyra/settings.ini"});
        QTest::newRow("--help names the settings file under ~/.config when XDG_CONFIG_HOME is not set")
            << "--help" << false << (usage + QStringList{"Settings file: %home%/.config/Veyra/settings.ini"});
        QTest::newRow("--version prints Veyra and the version")
            << "--version" << true << QStringList{"Veyra " VEYRA_TEST_VERSION};
    }
    void helpAndVersionAnswerWithoutStartingTheWidget() {
        QFETCH(QString, argument);
        QFETCH(bool, configHomeSet);
        QFETCH(QStringList, expectedLines);

        // A fresh home folder and config folder for each row, so the check for a created settings
        // folder sees only what this run made.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString home = scratch.filePath(QStringLiteral("home"));
        const QString config = scratch.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(config));

        // No display at all: a program that started its widget here would fail and say so.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With xcb forced and no display set, a program that opened its window could not connect,
        // and it would end with an error or write to stderr, which the checks below catch.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home);
        if (configHomeSet)
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        else
            env.remove(QStringLiteral("XDG_CONFIG_HOME"));

        QProcess planet;
        planet.setProcessEnvironment(env);
        // Standard input is the null device, so the program can never wait on it.
        planet.setStandardInputFile(QProcess::nullDevice());
        planet.start(QStringLiteral(VEYRA_TEST_PLANET), {argument});
        // Waits up to 60 seconds before treating the program as hung.
        QVERIFY2(planet.waitForFinished(60000), "the program did not end");
        const QString output = QString::fromLocal8Bit(planet.readAllStandardOutput());
        const QByteArray errors = planet.readAllStandardError();
        QCOMPARE(planet.exitStatus(), QProcess::NormalExit);
        // Any text on stderr fails the row and is shown as the failure message.
        QVERIFY2(errors.isEmpty(), errors.constData());
        QCOMPARE(planet.exitCode(), 0);

        const QStringList lines = output.split(QLatin1Char('\n'));
        for (QString expected : expectedLines) {
            // Each expected line must appear whole among the output lines, in any order and among
            // other text.
            expected.replace(QStringLiteral("%config%"), config).replace(QStringLiteral("%home%"), home);
            QVERIFY2(lines.contains(expected),
                     qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(expected, output)));
        }
        // The settings are not touched: start-up would have created their folder and file.
        QVERIFY(!QFileInfo::exists(config + QStringLiteral("/Veyra")));
        // Checks both places the settings could go, with and without XDG_CONFIG_HOME.
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/.config/Veyra")));
    }

    // preferredPlatform returns the platform to force, or an empty value to leave the choice to
    // Qt. It forces xcb only when nothing was chosen and both a Wayland and an X display are
    // present.
    void theProgramRunsThroughXOnAWaylandSession_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("x11Display");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("a Wayland session with XWayland runs the widget through X")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("a platform the user chose is kept")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray();
        QTest::newRow("a Wayland session without XWayland is left to Qt")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("an X session is left to Qt")
            << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
    }
    void theProgramRunsThroughXOnAWaylandSession() {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, x11Display);
        QFETCH(QByteArray, platform);
        QCOMPARE(veyra::preferredPlatform(chosen, waylandDisplay, x11Display), platform);
    }
};

// The test process itself needs no GUI application, because only the program it starts is run
// without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
