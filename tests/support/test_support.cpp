/*
 * Shared helpers for the suites: reading and writing files, seeded random bytes, the texts of
 * shown message boxes, a filter on the log, and the program run inside the test process through
 * one host made at first use. startProgramInProcess resets the end flag and installs the ender
 * before the program's start-up runs, and stopProgramInProcess unloads the forms and then destroys
 * what they left for deferred deletion. rerunCurrentRowAsNobody checks that nobody can reach each
 * folder it needs, makes private folders owned by nobody, starts this same test program for the
 * current row only, and reads its output for that row's PASS line.
 */
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include "platform/dialogs.h"

namespace veyra::test {

// The signal is emitted through the meta-object system, so what is connected to it runs now; the
// timer's interval and active state are left as they were.
void fireTimer(QTimer &timer) {
    // The timeout signal is the timer's own to send; invoked by name it runs what it is connected to.
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

QString programDir() {
    return QStringLiteral(VEYRA_TEST_PROGRAM_DIR);
}

QString sourcePath(const QString &relative) {
    return QStringLiteral(VEYRA_TEST_SOURCE_DIR "/") + relative;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    // The result of mkpath is not checked; a folder that cannot be made shows up as the open below
    // failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncate makes shorter new bytes replace a longer old file whole; a short write also returns
    // false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    // A missing or unreadable file gives the same empty array as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray garbage(qsizetype size) {
    // The fixed seed gives the same bytes on every run; bounded(256) yields 0 to 255, so every
    // byte value can occur.
    QRandomGenerator generator(4711);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(generator.bounded(256));
    return bytes;
}

QStringList shownTexts() {
    QStringList texts;
    for (const dialogs::ShownBox &box : dialogs::shownBoxes()) texts.append(box.text);
    return texts;
}

void muteHeadlessRaiseWarnings() {
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    // The flag makes a second call do nothing; installing again would make previous the filter
    // itself, which would then call itself without end.
    if (installed) return;
    installed = true;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text == QLatin1String("This plugin does not support raise()")) return;
            // Every other message, and anything at all when no handler was there before, goes on
            // to the handler that was installed first.
            if (previous) previous(type, context, text);
        });
}

}  // namespace veyra::test

#include <QCoreApplication>
#include <memory>

#include "app/lifecycle.h"
#include "app/program.h"
#include "app/program_host.h"
#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"

namespace veyra::test {
namespace {
// Set by the ender installed in startProgramInProcess and cleared at the start of each run.
bool g_ended = false;
}

// The host is made on the first call and then reused; the static pointer frees it when the process
// exits.
ProgramHost &host() {
    // Made at first use, after the application; every test ends its run, so at the process's end only
    // the settings are left to free.
    static const std::unique_ptr<ProgramHost> made = std::make_unique<ProgramHost>();
    return *made;
}

Program *runningProgram() {
    return host().program();
}

Program &requireProgram() {
    // With no running program the failure comes from throwObjectNotSet rather than from
    // dereferencing a null pointer.
    if (!runningProgram()) throwObjectNotSet();
    return *runningProgram();
}

void reloadWidget() {
    host().reloadWidget();
}

void closeWidget() {
    host().closeWidget();
}

void startProgramInProcess(const QString &commandLine) {
    // The flag, the end request and the ender are all reset before runMainRoutine, so an end asked
    // for during start-up is seen by programEnded and an earlier run's request is not.
    g_ended = false;
    clearEndRequest();
    dialogs::setNonInteractive(true);
    setProgramEnder([] { g_ended = true; });
    rt::Runtime::instance().setHostLoopRunning(true);
    host().setCommandLine(commandLine);
    host().runMainRoutine();
}

void stopProgramInProcess() {
    // Deferred deletions are sent straight away because a test does not return to the event loop
    // between runs; without this, objects given to deleteLater would outlive the run.
    host().unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool programEnded() {
    return g_ended;
}

QString settingsFilePath() {
    // An unset XDG_CONFIG_HOME gives the path "/Veyra/settings.ini".
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Veyra/settings.ini");
}

}  // namespace veyra::test

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/as_nobody.h"

namespace veyra::test {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

QString folderOthersCannotEnter(const QString &folder) {
    // Starts at the folder itself and climbs toward the root; e.g. for /home/ci/build, where
    // /home/ci lacks the execute bit for others, it returns /home/ci.
    for (QDir dir(folder);; dir.cdUp()) {
        struct stat info {};
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &info) != 0 ||
            !(info.st_mode & S_IXOTH))
            return dir.absolutePath();
        if (dir.isRoot()) return QString();
    }
}

bool runsAsRoot() {
    return ::geteuid() == 0;
}

RunAsNobody rerunCurrentRowAsNobody() {
    // ran stays false until the child has started, so every early return below makes the macro
    // skip the row, giving output as the reason.
    RunAsNobody run;
    const QString program = QCoreApplication::applicationFilePath();
    QTemporaryDir root;
    // The test program's folder, the program folder and the scratch folder's parent must all be
    // passable by others; the scratch folder itself is opened to others by the chmod to 0711
    // below.
    for (const QString &folder : {QFileInfo(program).absolutePath(), programDir(), root.path()}) {
        // The scratch folder itself is ours to open.
        const QString closed =
            folderOthersCannotEnter(folder == root.path() ? QFileInfo(folder).absolutePath() : folder);
        if (!closed.isEmpty()) {
            run.output = closed + QStringLiteral(" keeps nobody out");
            return run;
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<const char *, const char *> folders[] = {{"HOME", "home"},
                                                             {"XDG_CONFIG_HOME", "config"},
                                                             {"XDG_CACHE_HOME", "cache"},
                                                             {"XDG_RUNTIME_DIR", "runtime"},
                                                             {"TMPDIR", "tmp"}};
    ::chmod(QFile::encodeName(root.path()).constData(), 0711);
    // Each variable gets its own folder, mode 0700 and owned by nobody, so the child can write
    // there while other users cannot; chown works here only because the caller is root.
    for (const auto &[variable, name] : folders) {
        const QString folder = root.filePath(QLatin1String(name));
        const QByteArray path = QFile::encodeName(folder);
        if (!QDir().mkpath(folder) || ::chmod(path.constData(), 0700) != 0 ||
            ::chown(path.constData(), kNobody, kNobody) != 0) {
            run.output = QStringLiteral("no folder for nobody at ") + folder;
            return run;
        }
        environment.insert(QLatin1String(variable), folder);
    }

    // Fontconfig, loaded as nobody, keeps a few hundred bytes it never frees; that is not this program's.
    const QString suppressions = root.filePath(QStringLiteral("leaks.supp"));
    if (!writeFile(suppressions, "leak:libfontconfig.so\n")) {
        run.output = QStringLiteral("no file at ") + suppressions;
        return run;
    }
    const QString lsanOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    // Existing options are kept and the suppressions file is appended after a colon, e.g.
    // "detect_leaks=1" becomes "detect_leaks=1:suppressions=" followed by the file's path.
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       (lsanOptions.isEmpty() ? QString() : lsanOptions + ':') +
                           QStringLiteral("suppressions=") + suppressions);

    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(root.path());
    // This runs in the child before the program is loaded; setuid comes last because once the user
    // is dropped the groups and group can no longer be changed, and exit code 127 makes the child
    // fail the exit-code check below.
    child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(127);
    });
    // The one argument is the function, or "function:tag" for a data row, so the child runs only
    // this row.
    child.start(program, {tag.isEmpty() ? function : function + ':' + tag});
    run.ran = child.waitForStarted(30000);
    if (!run.ran) {
        run.output = child.errorString();
        return run;
    }
    // A child that has not finished within 240 seconds leaves finished false, so the row counts as
    // failed.
    const bool finished = child.waitForFinished(240000);
    run.output = QString::fromLocal8Bit(child.readAll());
    // Matches a line such as "PASS   : AboutTest::someTest(some row)", or "()" when there is no
    // tag; a skipped row also exits with 0, so only this line tells a pass apart from a skip.
    const QRegularExpression passLine(
        QStringLiteral("^PASS   : \\S+::%1\\(%2\\)$")
            .arg(QRegularExpression::escape(function), QRegularExpression::escape(tag)),
        QRegularExpression::MultilineOption);
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 passLine.match(run.output).hasMatch();
    run.output = QStringLiteral("as nobody:\n") + run.output;
    return run;
}

}  // namespace veyra::test
