/*
 * Provides Desktop and its helpers, which give end-to-end tests a private Xvfb display with an
 * optional window manager and compositor. The tests drive it with xdotool and read it back with
 * xprop, xwininfo, screenshots and the settings file. start() is called once and sets up the
 * display, the desktop processes and the environment kept in m_desktopEnv. newRun() must come
 * before each test: it ends what the last run started, releases held input and opens a new run
 * folder whose bin directory comes first on PATH. Every process sits in m_processes; the first
 * m_desktopProcesses entries belong to the desktop and live until the destructor, and the rest
 * belong to the current run.
 */
#include "e2e/e2e_harness.h"

#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <climits>
#include <csignal>

#include "platform/profile_file.h"
#include "support/test_support.h"

namespace veyra::e2e {
namespace {

// Matched case-insensitively by storedText; writeSettings writes the same section name into its
// header line.
const QString kSection = QStringLiteral("Software\\Veyra");
// windowNamed wraps this in ^ and $, so only this exact title matches.
const QString kPlanetCaption = QStringLiteral("planet Widget");
// The longest wait for any single external tool call: xprop, xdotool, xwininfo, xrandr or the grab
// program.
constexpr int kToolTimeoutMs = 15000;
// A pixel counts as painted when its channels differ from the empty screen by more than this, summed.
constexpr int kPaintedThreshold = 48;

QString programPath(const QString &name) {
    return veyra::test::programDir() + QLatin1Char('/') + name;
}

// xdotool prints one decimal id per line. Lines that do not parse, such as the empty line after
// the last newline, are dropped.
QList<quint64> parseWindowIds(const QByteArray &output) {
    QList<quint64> ids;
    for (const QByteArray &line : output.split('\n')) {
        bool ok = false;
        const quint64 id = line.trimmed().toULongLong(&ok);
        if (ok) ids.append(id);
    }
    return ids;
}

// Keeps only the end of a log for error messages; a log that cannot be opened gives an empty
// string.
QString tail(const QString &path, int maxChars = 4000) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(file.readAll());
    return text.size() > maxChars ? text.right(maxChars) : text;
}

}  // namespace

// done is always called at least once, even with a zero timeout. The clock is checked only after
// done fails, so a condition that turns true just at the deadline still counts. An intervalMs of 0
// polls without sleeping, for checks that block by themselves.
bool waitUntil(const std::function<bool()> &done, int timeoutMs, int intervalMs) {
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (done()) return true;
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
}

void pause(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Sizes are given for a gauge of 100 and scaled. At gauge 25 (zoom 0.25): 15*0.25 = 3.75 rounds to
// 4 and 27*0.25 = 6.75 rounds to 7. 585*0.25 = 146.25 rounds to 146, and 597*0.25 = 149.25 rounds
// to 149; minus 1 each gives 145 and 148. That is a 142 by 142 square.
QRect planetSquare(const QPoint &windowTopLeft, double gaugeSize) {
    const double zoom = gaugeSize / 100.0;
    return QRect(windowTopLeft + QPoint(qRound(15 * zoom), qRound(27 * zoom)),
                 windowTopLeft + QPoint(qRound(585 * zoom) - 1, qRound(597 * zoom) - 1));
}

// At gauge 25 the centre is the top-left plus (75,78).
QPoint planetCentre(const QPoint &windowTopLeft, double gaugeSize) {
    const double zoom = gaugeSize / 100.0;
    return windowTopLeft + QPoint(qRound(300 * zoom), qRound(312 * zoom));
}

// The position is written as plain numbers, with no leading blank. Tests rely on this to tell the
// program's own write of the same place apart from the file's starting text.
QStringList quietSettings(const QPoint &position) {
    return {QStringLiteral("firstTimeRun=false"), QStringLiteral("enableSounds=0"),
            QStringLiteral("maximiseFormX=%1").arg(position.x()),
            QStringLiteral("maximiseFormY=%1").arg(position.y())};
}

// An empty VEYRA_E2E_WM means no window manager. The first run's folder is run-1; each newRun
// counts up from there.
Desktop::Desktop()
    : m_scratch(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/veyra-e2e-XXXXXX"))),
      m_runFolder(m_scratch->filePath(QStringLiteral("run-1"))),
      m_runCount(1),
      m_planetProgram(programPath(QStringLiteral("planet"))),
      m_windowManager(qEnvironmentVariable("VEYRA_E2E_WM")) {
    // VEYRA_E2E_KEEP=1 keeps the screenshots, logs and settings of every run for a look afterwards.
    if (qEnvironmentVariableIsSet("VEYRA_E2E_KEEP")) {
        m_scratch->setAutoRemove(false);
        qInfo("e2e files kept in %s", qPrintable(m_scratch->path()));
    }
}

// Processes end in the reverse of their start order, so the X server, started first, ends last.
// Only the server gets SIGTERM; every other process is killed.
Desktop::~Desktop() {
    // The X server gets the chance to remove its lock file; everything else simply goes.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        endProcess(*it, *it == m_xserver);
        delete *it;
    }
}

// A process that has not ended within 5 s of the first signal is killed and given another 5 s. A
// process already stopped is left alone.
void Desktop::endProcess(QProcess *process, bool terminate) {
    if (process->state() == QProcess::NotRunning) return;
    if (terminate)
        process->terminate();
    else
        process->kill();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// Under the current run's folder, which changes with every newRun; a path taken before newRun
// still names the old run's file.
QString Desktop::scratchPath(const QString &name) const {
    return m_runFolder + QLatin1Char('/') + name;
}

// Under the scratch root, which lives across runs: the display's and the window manager's logs and
// folders.
QString Desktop::desktopPath(const QString &name) const {
    return m_scratch->filePath(name);
}

// Also makes the bin folder that putOnPath fills, though PATH itself is set by beginRun. The
// runtime folder is owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
bool Desktop::usePrivateFolders(const QString &folder, QProcessEnvironment &env) {
    // Nothing a program started here reads or writes lies outside the folder: not the developer's
    // settings, picture cache or temporary files, and not those of the run before.
    const QDir base(folder);
    for (const char *sub : {"home", "config/Veyra", "cache", "runtime", "tmp", "bin"}) {
        if (!base.mkpath(QLatin1String(sub))) {
            m_error = QStringLiteral("cannot make ") + base.filePath(QLatin1String(sub));
            return false;
        }
    }
    QFile::setPermissions(base.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), base.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), base.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), base.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), base.filePath(QStringLiteral("tmp")));
    return true;
}

// Starts from m_desktopEnv each time, so nothing a run added to m_env carries into the next one.
// The fallback PATH is used only when the desktop environment has none.
bool Desktop::beginRun() {
    QProcessEnvironment env = m_desktopEnv;
    if (!usePrivateFolders(m_runFolder, env)) return false;
    // Stand-ins put into the run's bin folder come first on the path.
    env.insert(QStringLiteral("PATH"),
               scratchPath(QStringLiteral("bin")) + QLatin1Char(':') +
                   m_desktopEnv.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));
    m_env = env;
    return true;
}

bool Desktop::newRun() {
    // Entries past m_desktopProcesses were started by the last run; they are taken from the end
    // and killed, not terminated.
    while (m_processes.size() > m_desktopProcesses) {
        QProcess *process = m_processes.takeLast();
        endProcess(process, false);
        delete process;
    }
    // The planet process was among those just deleted.
    m_planet = nullptr;
    if (!m_xserver || m_xserver->state() != QProcess::Running) {
        m_error = QStringLiteral("the X server has ended: ") + tail(desktopPath(QStringLiteral("xvfb.log")));
        return false;
    }
    // The lists are copied because xdotool removes names from them during the loop. The call comes
    // before && so every key and button gets its release, even after one fails.
    bool released = true;
    for (const QString &key : QStringList(m_keysDown))
        released = xdotool({QStringLiteral("keyup"), key}) && released;
    for (const QString &button : QStringList(m_buttonsDown))
        released = xdotool({QStringLiteral("mouseup"), button}) && released;
    // The pointer goes to the middle of the screen so that no window of the next run starts under
    // it.
    if (!released || !moveMouse(QPoint(m_screenSize.width() / 2, m_screenSize.height() / 2))) {
        m_error = QStringLiteral("the pointer and keyboard of %1 do not answer").arg(m_display);
        return false;
    }
    // A Show Desktop state left on by a test would hide the next run's windows, so it is turned
    // off. This is only checked when a window manager runs.
    if (!m_windowManager.isEmpty() &&
        property(std::nullopt, QStringLiteral("_NET_SHOWING_DESKTOP")).contains(QLatin1String("= 1")) &&
        !showDesktop(false)) {
        m_error = QStringLiteral("Show Desktop cannot be turned off");
        return false;
    }

    ++m_runCount;
    m_runFolder = m_scratch->filePath(QStringLiteral("run-%1").arg(m_runCount));
    if (!beginRun()) return false;

    // The windows of ended programs go with their connections; a compositor may take a frame longer.
    QList<quint64> left;
    // Passes only when the visible windows are those present right after start(), such as a window
    // manager's panels.
    const bool cleared = waitUntil([&] {
        left.clear();
        for (quint64 window : visibleWindows())
            if (!m_startWindows.contains(window)) left.append(window);
        return left.isEmpty();
    });
    if (!cleared) {
        QStringList names;
        for (quint64 window : std::as_const(left))
            names.append(property(window, QStringLiteral("WM_NAME")).trimmed());
        m_error =
            QStringLiteral("windows of the last run are still shown: ") + names.join(QStringLiteral("; "));
        return false;
    }
    // When the desktop was started with pixels, the screen must again match the empty screen
    // exactly, pixel for pixel.
    if (!m_emptyScreen.isNull() &&
        !waitUntil([&] { return screenshot(QStringLiteral("empty-again")) == m_emptyScreen; }, kWaitMs, 50)) {
        m_error = QStringLiteral("the screen did not become empty again after the last run");
        return false;
    }
    return true;
}

QString Desktop::settingsFile() const {
    return scratchPath(QStringLiteral("config/Veyra/settings.ini"));
}

// The QProcess is owned through m_processes and deleted by newRun or the destructor. It takes
// m_env and m_runFolder as they are at the call, which is why callers swap m_env around it. With a
// log path, stdout and stderr are merged and appended to it.
QProcess *Desktop::startProcess(const QString &program, const QStringList &arguments, const QString &logPath,
                                int deathSignal) {
    auto *process = new QProcess();
    m_processes.append(process);
    process->setProcessEnvironment(m_env);
    process->setWorkingDirectory(m_runFolder);
    if (!logPath.isEmpty()) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(logPath, QIODevice::Append);
    }
    process->setStandardInputFile(QProcess::nullDevice());
    // Nothing outlives the test, even when the test itself is killed for taking too long.
    process->setChildProcessModifier([deathSignal] { ::prctl(PR_SET_PDEATHSIG, deathSignal); });
    process->start(program, arguments);
    return process;
}

bool Desktop::startXServer() {
    // Display numbers are taken at random from a range few others use, so that tests running side by
    // side rarely meet; when they do, the loser's server finds the lock taken and ends, and the next
    // number is tried. The server names its display on its standard output once it takes connections.
    const QString size = QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height());
    // bounded(100, 1000) gives 100 to 999. Forty numbers are tried before giving up.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int display = QRandomGenerator::global()->bounded(100, 1000);
        // A lock file or socket means another server already holds the number, so it is skipped
        // without starting anything.
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)) ||
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            continue;
        auto *server = new QProcess();
        server->setProcessEnvironment(m_env);
        // Only stderr goes to the log; stdout stays readable, because -displayfd 1 writes the
        // display number there.
        server->setStandardErrorFile(desktopPath(QStringLiteral("xvfb.log")), QIODevice::Append);
        server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -noreset: the server would otherwise start over whenever its last client leaves (a screenshot,
        // an xdotool call) and drop the connections that come in meanwhile.
        server->start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                       QStringLiteral("-screen"), QStringLiteral("0"), size, QStringLiteral("+extension"),
                       QStringLiteral("Composite"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
        if (!server->waitForStarted(kToolTimeoutMs)) {
            m_error = QStringLiteral("Xvfb cannot be started: ") + server->errorString();
            delete server;
            return false;
        }
        QByteArray announced;
        // waitForReadyRead already blocks up to 100 ms, so the interval is 0. The loop ends at the
        // first newline or when the server exits.
        waitUntil(
            [&] {
                server->waitForReadyRead(100);
                announced += server->readAllStandardOutput();
                return announced.contains('\n') || server->state() == QProcess::NotRunning;
            },
            kWaitMs, 0);
        // A server that printed another number, or nothing, or has ended lost the race for the
        // lock; it is killed, and the next number is tried.
        if (announced.trimmed() == QByteArray::number(display) && server->state() == QProcess::Running) {
            m_xserver = server;
            m_processes.append(server);
            m_display = QStringLiteral(":%1").arg(display);
            m_env.insert(QStringLiteral("DISPLAY"), m_display);
            // Taken once a client gets through: a server that has just come up under load can turn the
            // first connections away.
            if (waitUntil([&] { return xdotool({QStringLiteral("getmouselocation")}); }, kWaitMs, 200))
                return true;
            m_error = QStringLiteral("the X server on %1 takes no connections").arg(m_display);
            return false;
        }
        server->kill();
        server->waitForFinished(5000);
        delete server;
    }
    m_error = QStringLiteral("no display could be started: ") + tail(desktopPath(QStringLiteral("xvfb.log")));
    return false;
}

// Order matters: the display and desktop processes come first, then their count and window list
// are recorded. Only later processes and windows count as belonging to a run.
bool Desktop::start(Pixels pixels) {
    if (!m_scratch->isValid() || !QDir().mkpath(m_runFolder)) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!startDisplay(pixels)) return false;
    // What the desktop shows before any program of a run: what every run leaves behind it.
    m_desktopProcesses = m_processes.size();
    m_startWindows = visibleWindows();
    return beginRun();
}

// Every setting that could point the program at the developer's own session or scale is removed
// below, before the private folders are set up.
bool Desktop::startDisplay(Pixels pixels) {
    m_env = QProcessEnvironment::systemEnvironment();
    if (!startXServer()) return false;

    // What the program and the tools see: this display, this private home, no desktop session of the
    // machine the test runs on, and the scratch bin folder first on the path for stand-ins.
    for (const char *name :
         {"WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
          "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
          "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI", "VEYRA_FIRST_FRAME_MARKER"})
        m_env.remove(QLatin1String(name));
    m_env.insert(QStringLiteral("DISPLAY"), m_display);
    // xcb makes Qt programs use X11 even when the machine itself runs a Wayland session.
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Monitors are set up before the window manager starts, so it sees them from the beginning.
    if (!m_monitors.isEmpty() && !setUpMonitors()) return false;
    // The window manager and the compositor have private folders of their own, kept for the desktop's life.
    if (!usePrivateFolders(desktopPath(QStringLiteral("desktop")), m_env)) return false;
    // Every run's environment starts from this copy; see beginRun.
    m_desktopEnv = m_env;

    if (!m_windowManager.isEmpty() && !startWindowManager()) return false;

    // Screenshots take a while; only tests that look at pixels pay for the picture of the empty screen.
    if (!usesXcompmgr()) {
        // Here only openbox-bare remains: no compositor at all. With pixels needed, the empty
        // screen is the first repeated screenshot.
        if (!compositedByWindowManager()) return pixels == Pixels::NotNeeded || takeSteadyEmptyScreen();
        // The window manager composites by itself; its first frames settle into the empty screen.
        if (!waitUntil([&] { return probe({QStringLiteral("composited")}); }, 60000, 250)) {
            m_error = QStringLiteral("%1 does not composite on %2: ").arg(m_windowManager, m_display) +
                      tail(desktopPath(QStringLiteral("wm.log")));
            return false;
        }
        return pixels == Pixels::NotNeeded || takeSteadyEmptyScreen();
    }
    // The bare picture is compared below so that the compositor's first frame can be told apart
    // from the server's own picture.
    QImage bare;
    if (pixels == Pixels::Needed) {
        bare = screenshot(QStringLiteral("bare"));
        if (bare.isNull()) {
            m_error = QStringLiteral("no screenshot of the bare display ") + m_display;
            return false;
        }
    }

    if (!startXcompmgr()) return false;
    // Without pixels the compositor's frames do not matter; it only has to be running.
    if (pixels == Pixels::NotNeeded) return true;
    // openbox with xcompmgr: the window manager draws too, so the first picture that repeats is
    // taken instead of the first change.
    if (!m_windowManager.isEmpty()) return takeSteadyEmptyScreen();
    // Its first frame replaces the bare server's picture; that is the empty screen. Until it comes, a
    // screenshot still shows the bare server, and taking that as the baseline would hide every
    // difference the compositor makes, so no first frame is a failed start, not a slow one.
    const bool firstFrame = waitUntil(
        [&] {
            m_emptyScreen = screenshot(QStringLiteral("empty"));
            return !m_emptyScreen.isNull() && m_emptyScreen != bare;
        },
        kWaitMs, 50);
    if (!firstFrame) {
        m_error =
            QStringLiteral("xcompmgr drew no first frame on %1 within %2 ms: ").arg(m_display).arg(kWaitMs) +
            tail(desktopPath(QStringLiteral("xcompmgr.log")));
        return false;
    }
    // A screenshot of another size would make every later pixel comparison fail.
    if (m_emptyScreen.size() != m_screenSize) {
        m_error = QStringLiteral("no screenshot of the empty screen");
        return false;
    }
    return true;
}

// Each attempt waits until the compositor either shows its window or exits; only a compositor that
// is still running and shown counts. At most three are started.
bool Desktop::startXcompmgr() {
    // The compositor makes per-pixel alpha real; it announces itself with a window of its own name.
    // A first connection can still be turned away by a server that has just come up under load, so a
    // compositor that ends at once is started again.
    const auto compositorWindowShown = [&] {
        QProcess search;
        search.setProcessEnvironment(m_env);
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^xcompmgr$")});
        return search.waitForFinished(kToolTimeoutMs) &&
               !parseWindowIds(search.readAllStandardOutput()).isEmpty();
    };
    bool composited = false;
    for (int attempt = 0; attempt < 3 && !composited; ++attempt) {
        QProcess *compositor = startProcess(QStringLiteral("xcompmgr"), {},
                                            desktopPath(QStringLiteral("xcompmgr.log")), SIGKILL);
        // A program that cannot even be started will not start on a later attempt either.
        if (!compositor->waitForStarted(kToolTimeoutMs)) break;
        waitUntil([&] { return compositor->state() == QProcess::NotRunning || compositorWindowShown(); });
        // Checked again because the wait's own result is not used: an exit counts as done for the
        // wait.
        composited = compositor->state() == QProcess::Running && compositorWindowShown();
    }
    if (!composited) {
        m_error = QStringLiteral("xcompmgr did not start on %1: ").arg(m_display) +
                  tail(desktopPath(QStringLiteral("xcompmgr.log")));
        return false;
    }
    return true;
}

bool Desktop::composited() const {
    return probe({QStringLiteral("composited")});
}

bool Desktop::maximise(quint64 window) const {
    return probe({QStringLiteral("maximise"), QString::number(window)});
}

// With no window, the root window is queried. The result is xprop's text output, or an empty
// string when xprop fails or times out.
QString Desktop::property(std::optional<quint64> window, const QString &name) const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    QStringList arguments = window ? QStringList{QStringLiteral("-id"), QString::number(*window)}
                                   : QStringList{QStringLiteral("-root")};
    query.start(QStringLiteral("xprop"), arguments << name);
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return QString();
    return QString::fromUtf8(query.readAllStandardOutput());
}

namespace {

// For example, "_NET_FRAME_EXTENTS(CARDINAL) = 1, 2, 30, 4" gives [1, 2, 30, 4]. Parts that are
// not whole numbers are left out, and text without '=' gives an empty list.
QList<int> numbersAfterEquals(const QString &text) {
    QList<int> numbers;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) return numbers;
    for (const QString &part : text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (ok) numbers.append(value);
    }
    return numbers;
}

}  // namespace

// For example, a client at (100,100) sized 200x150 with extents 1, 2, 30, 4 gives a frame at
// (99,70) sized 203x184.
std::optional<QRect> Desktop::outerGeometry(quint64 window) const {
    const std::optional<QRect> client = windowGeometry(window);
    if (!client) return std::nullopt;
    // left, right, top, bottom; a window without a frame has none.
    const QList<int> frame = numbersAfterEquals(property(window, QStringLiteral("_NET_FRAME_EXTENTS")));
    if (frame.size() != 4) return client;
    return client->adjusted(-frame[0], -frame[2], frame[1], frame[3]);
}

// Only mutter and kwin keep windows inside the work area; with any other manager the asked place
// comes back unchanged. For example, with an area 800 wide starting at 0 and a window 200 wide, an
// asked x of 700 becomes 800 - 200 = 600.
QPoint Desktop::allowedPlace(const QPoint &asked, const QSize &size, QRect area) const {
    if (m_windowManager != QLatin1String("mutter") && m_windowManager != QLatin1String("kwin")) return asked;
    if (area.isEmpty()) area = QRect(QPoint(0, 0), m_screenSize);
    area &= workArea();
    return QPoint(qBound(area.left(), asked.x(), area.right() + 1 - size.width()),
                  qBound(area.top(), asked.y(), area.bottom() + 1 - size.height()));
}

// A failed query answers true, as if the window had a shape.
bool Desktop::boundingShaped(quint64 window) const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xwininfo"),
                {QStringLiteral("-shape"), QStringLiteral("-id"), QString::number(window)});
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return true;
    return !query.readAllStandardOutput().contains("No window shape defined");
}

// Only the first four numbers are used: the area of the first desktop. Fewer than four gives the
// whole screen.
QRect Desktop::workArea() const {
    const QList<int> area = numbersAfterEquals(property(std::nullopt, QStringLiteral("_NET_WORKAREA")));
    if (area.size() < 4) return QRect(QPoint(0, 0), m_screenSize);
    return QRect(area[0], area[1], area[2], area[3]);
}

bool Desktop::usesXcompmgr() const {
    return m_windowManager.isEmpty() || m_windowManager == QLatin1String("openbox");
}

bool Desktop::compositedByWindowManager() const {
    return m_windowManager == QLatin1String("xfwm4") || m_windowManager == QLatin1String("mutter") ||
           m_windowManager == QLatin1String("kwin");
}

// The first picture can never match, because previous starts null. Pictures are taken every 200 ms
// until two in a row are equal.
bool Desktop::takeSteadyEmptyScreen() {
    // The empty screen is the first picture that the next one repeats: a window manager draws its
    // background and panels in a few frames after it starts.
    QImage previous;
    const bool steady = waitUntil(
        [&] {
            const QImage now = screenshot(QStringLiteral("empty"));
            const bool same = !now.isNull() && now == previous;
            previous = now;
            return same;
        },
        kWaitMs, 200);
    m_emptyScreen = previous;
    if (!steady || m_emptyScreen.size() != m_screenSize) {
        m_error = QStringLiteral("the empty screen of %1 did not settle").arg(m_windowManager);
        return false;
    }
    return true;
}

// Success means the probe program exited normally with code 0 within the timeout; a crash or a
// hang counts as failure.
bool Desktop::probe(const QStringList &arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(m_env);
    tool.start(QStringLiteral(VEYRA_E2E_XPROBE), arguments);
    return tool.waitForFinished(kToolTimeoutMs) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool Desktop::showDesktop(bool on) const {
    return probe({QStringLiteral("show-desktop"), on ? QStringLiteral("1") : QStringLiteral("0")});
}

// An EWMH window manager sets this root property to its check window; xprop prints "window id"
// only once it is set.
bool Desktop::windowManagerRuns() const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return query.waitForFinished(kToolTimeoutMs) && query.exitCode() == 0 &&
           query.readAllStandardOutput().contains("window id");
}

// For example, "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_STICKY" gives two names.
// An unset property has no '=', so no states are returned.
QStringList Desktop::windowStates(quint64 window) const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return {};
    const QString text = QString::fromUtf8(query.readAllStandardOutput());
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) return {};
    QStringList states;
    for (const QString &state : text.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        states.append(state.trimmed());
    return states;
}

std::optional<quint64> Desktop::focusedWindow() const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return std::nullopt;
    const QList<quint64> ids = parseWindowIds(query.readAllStandardOutput());
    if (ids.isEmpty()) return std::nullopt;
    return ids.first();
}

// The geometry is width/millimetres x height/millimetres + x + y, as xrandr --setmonitor reads it.
// The sizes in millimetres are fixed, since nothing here measures them.
bool Desktop::setUpMonitors() {
    // The first monitor takes the server's one output, so that no monitor of the whole screen is left.
    for (int index = 0; index < m_monitors.size(); ++index) {
        const QRect &area = m_monitors[index];
        const QString geometry = QStringLiteral("%1/300x%2/200+%3+%4")
                                     .arg(area.width())
                                     .arg(area.height())
                                     .arg(area.x())
                                     .arg(area.y());
        QProcess xrandr;
        xrandr.setProcessEnvironment(m_env);
        xrandr.setProcessChannelMode(QProcess::MergedChannels);
        xrandr.start(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), QStringLiteral("veyra%1").arg(index), geometry,
                      index == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
        if (!xrandr.waitForFinished(kToolTimeoutMs) || xrandr.exitCode() != 0) {
            m_error = QStringLiteral("xrandr cannot set up monitor %1: ").arg(index) +
                      QString::fromUtf8(xrandr.readAll());
            return false;
        }
    }
    return true;
}

// Only openbox and openbox-bare run without a session bus; an unknown name fails before anything
// is started.
bool Desktop::startWindowManager() {
    QStringList command;
    bool needsBus = true;
    if (m_windowManager == QLatin1String("openbox") || m_windowManager == QLatin1String("openbox-bare")) {
        command = {QStringLiteral("openbox"), QStringLiteral("--sm-disable")};
        needsBus = false;
    } else if (m_windowManager == QLatin1String("xfwm4")) {
        command = {QStringLiteral("xfwm4"), QStringLiteral("--compositor=on"),
                   QStringLiteral("--sm-client-disable")};
    } else if (m_windowManager == QLatin1String("mutter")) {
        command = {QStringLiteral("mutter"), QStringLiteral("--x11"), QStringLiteral("--sm-disable")};
    } else if (m_windowManager == QLatin1String("kwin")) {
        command = {QStringLiteral("kwin_x11")};
    } else {
        m_error = QStringLiteral("unknown window manager \"%1\" (openbox, openbox-bare, xfwm4, mutter, kwin)")
                      .arg(m_windowManager);
        return false;
    }
    // The bus address goes only into the window manager's environment. m_env is restored
    // afterwards, and m_desktopEnv was taken before this.
    const QProcessEnvironment saved = m_env;
    if (needsBus) {
        // A session bus of its own, which ends with the test: the desktop's settings daemons ask for one.
        const QString socket = desktopPath(QStringLiteral("desktop/runtime/bus"));
        QProcess *bus = startProcess(QStringLiteral("dbus-daemon"),
                                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                      QStringLiteral("--address=unix:path=") + socket},
                                     desktopPath(QStringLiteral("dbus.log")), SIGKILL);
        // The daemon must start, and its socket must appear before the daemon exits.
        if (!bus->waitForStarted(kToolTimeoutMs) ||
            !waitUntil([&] { return QFileInfo::exists(socket) || bus->state() == QProcess::NotRunning; }) ||
            !QFileInfo::exists(socket)) {
            m_error = QStringLiteral("no session bus: ") + tail(desktopPath(QStringLiteral("dbus.log")));
            return false;
        }
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + socket);
    }
    // takeFirst leaves only the arguments in command.
    QProcess *wm = startProcess(command.takeFirst(), command, desktopPath(QStringLiteral("wm.log")), SIGTERM);
    m_env = saved;
    // KWin takes half a minute and more under a sanitizer build on a busy machine.
    constexpr int kWindowManagerStartMs = 90000;
    // A manager that exits during the wait fails at once instead of after the full 90 s.
    if (!wm->waitForStarted(kToolTimeoutMs) ||
        !waitUntil([&] { return wm->state() == QProcess::NotRunning || windowManagerRuns(); },
                   kWindowManagerStartMs, 250) ||
        wm->state() == QProcess::NotRunning) {
        m_error = QStringLiteral("%1 did not start on %2: ").arg(m_windowManager, m_display) +
                  tail(desktopPath(QStringLiteral("wm.log")));
        return false;
    }
    return true;
}

// The section header is added here, so the lines are only key=value pairs, written in the order
// given.
bool Desktop::writeSettings(const QStringList &lines) {
    // Replaced whole in one step, as an editor saves, so the running program never reads half a file.
    QSaveFile file(settingsFile());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("[Software\\Veyra]\n" + lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    return file.commit();
}

// Read through the program's own profile reader; storedText, in contrast, keeps the raw text.
QString Desktop::settingValue(const QString &key) const {
    return platform::readProfileString(settingsFile(), kSection, key);
}

// Returns the text after the first '=' exactly, leading blank included, so " 330" and "330"
// differ. Section and key match without regard to case; the first matching line wins, and a
// trailing CR is dropped. A missing file or key gives nullopt.
std::optional<QString> Desktop::storedText(const QString &key) const {
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool inSection = false;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const QString text = QString::fromUtf8(line);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            inSection =
                trimmed.mid(1, trimmed.size() - 2).trimmed().compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 && text.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return text.mid(equals + 1);
    }
    return std::nullopt;
}

// Both keys are read again on every poll, and only a poll where both match ends the wait.
bool Desktop::waitForStoredPosition(const QString &x, const QString &y, int timeoutMs) const {
    return waitUntil(
        [&] {
            return storedText(QStringLiteral("maximiseFormX")) == x &&
                   storedText(QStringLiteral("maximiseFormY")) == y;
        },
        timeoutMs);
}

// The run's bin folder comes first on PATH, so this script hides a program of the same name, as
// xdg-open is hidden in the double-click test.
bool Desktop::putOnPath(const QString &name, const QByteArray &script) {
    const QString path = scratchPath(QStringLiteral("bin/") + name);
    return veyra::test::writeFile(path, script) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The marker is deleted first, so a marker left from before cannot count as this start's first
// frame. The marker path goes only into the planet's environment.
bool Desktop::startPlanet(const QStringList &arguments) {
    QFile::remove(firstFrameMarker());
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("VEYRA_FIRST_FRAME_MARKER"), firstFrameMarker());
    const QProcessEnvironment saved = m_env;
    m_env = env;
    m_planet = startProcess(m_planetProgram, arguments, scratchPath(QStringLiteral("planet.log")), SIGKILL);
    m_env = saved;
    if (!m_planet->waitForStarted(kToolTimeoutMs)) {
        m_error = QStringLiteral("planet cannot be started: ") + m_planet->errorString();
        return false;
    }
    const bool up = waitUntil([&] {
        // Also ends the wait early if the program exits. planetWindow needs exactly one visible
        // window with the caption.
        return !planetRunning() || (QFileInfo::exists(firstFrameMarker()) && planetWindow().has_value());
    });
    if (!up || !planetRunning()) {
        m_error = explain(planetRunning() ? QStringLiteral("no first frame or no window within the time")
                                          : QStringLiteral("the program ended during start-up"));
        return false;
    }
    return true;
}

// False before any startPlanet and after newRun, which resets m_planet.
bool Desktop::planetRunning() const {
    return m_planet && m_planet->state() != QProcess::NotRunning;
}

bool Desktop::waitForPlanetExit(int timeoutMs) {
    return m_planet && (m_planet->state() == QProcess::NotRunning || m_planet->waitForFinished(timeoutMs));
}

// A marker of its own keeps the second copy from touching the first copy's marker. A timeout or a
// crash gives -1; otherwise the exit code comes back.
int Desktop::runSecondCopy(const QStringList &arguments, int timeoutMs) {
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("VEYRA_FIRST_FRAME_MARKER"), scratchPath(QStringLiteral("second-first-frame")));
    const QProcessEnvironment saved = m_env;
    m_env = env;
    QProcess *copy =
        startProcess(m_planetProgram, arguments, scratchPath(QStringLiteral("second.log")), SIGKILL);
    m_env = saved;
    if (!copy->waitForFinished(timeoutMs) || copy->exitStatus() != QProcess::NormalExit) return -1;
    return copy->exitCode();
}

QString Desktop::planetLog() const {
    return tail(scratchPath(QStringLiteral("planet.log")));
}

QString Desktop::explain(const QString &what) const {
    return what + QStringLiteral("\n--- program output ---\n") + planetLog();
}

// The class name pattern "." matches any non-empty class name.
QList<quint64> Desktop::visibleWindows() const {
    QProcess search;
    search.setProcessEnvironment(m_env);
    // Every toolkit window has a class name (a popup menu may have no title); the root window has none.
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--classname"), QStringLiteral(".")});
    if (!search.waitForFinished(kToolTimeoutMs)) return {};
    return parseWindowIds(search.readAllStandardOutput());
}

std::optional<quint64> Desktop::planetWindow() const {
    return windowNamed(kPlanetCaption);
}

// Gives nullopt for no match and for more than one, so a leftover window with the same title makes
// the search fail.
std::optional<quint64> Desktop::windowNamed(const QString &title) const {
    QProcess search;
    search.setProcessEnvironment(m_env);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QLatin1Char('^') + title + QLatin1Char('$')});
    if (!search.waitForFinished(kToolTimeoutMs)) return std::nullopt;
    const QList<quint64> ids = parseWindowIds(search.readAllStandardOutput());
    if (ids.size() != 1) return std::nullopt;
    return ids.first();
}

// Lines look like "  Absolute upper-left X:  200". The text after the last colon is read as a
// number, and all four values must be found.
std::optional<QRect> Desktop::windowGeometry(quint64 window) const {
    // xwininfo, not xdotool: under a window manager that puts the window into a frame, xdotool counts
    // the frame's offset twice.
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return std::nullopt;
    QRect rect;
    int found = 0;
    for (const QByteArray &line : query.readAllStandardOutput().split('\n')) {
        const qsizetype colon = line.lastIndexOf(':');
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        bool ok = false;
        const int value = line.mid(colon + 1).trimmed().toInt(&ok);
        if (!ok) continue;
        if (name == "Absolute upper-left X") {
            rect.moveLeft(value);
        } else if (name == "Absolute upper-left Y") {
            rect.moveTop(value);
        } else if (name == "Width") {
            rect.setWidth(value);
        } else if (name == "Height") {
            rect.setHeight(value);
        } else {
            // Numeric lines with other names are not counted.
            continue;
        }
        ++found;
    }
    if (found != 4) return std::nullopt;
    return rect;
}

std::optional<QPoint> Desktop::planetPosition() const {
    const std::optional<quint64> window = planetWindow();
    if (!window) return std::nullopt;
    const std::optional<QRect> geometry = windowGeometry(*window);
    if (!geometry) return std::nullopt;
    return geometry->topLeft();
}

// The click target writes its clicks to clicks.txt and creates the ready file once shown; the wait
// ends early if it exits first.
bool Desktop::startClickTarget(const QRect &geometry, TargetKind kind) {
    const QString ready = scratchPath(QStringLiteral("click-target-ready"));
    QStringList arguments{QString::number(geometry.x()),
                          QString::number(geometry.y()),
                          QString::number(geometry.width()),
                          QString::number(geometry.height()),
                          scratchPath(QStringLiteral("clicks.txt")),
                          ready};
    if (kind == TargetKind::Desktop) arguments << QStringLiteral("desktop");
    QProcess *target = startProcess(QStringLiteral(VEYRA_E2E_CLICK_TARGET), arguments,
                                    scratchPath(QStringLiteral("click-target.log")), SIGKILL);
    if (!target->waitForStarted(kToolTimeoutMs)) {
        m_error = QStringLiteral("the click target cannot be started: ") + target->errorString();
        return false;
    }
    if (!waitUntil([&] { return QFileInfo::exists(ready) || target->state() == QProcess::NotRunning; }) ||
        !QFileInfo::exists(ready)) {
        m_error = QStringLiteral("the click target did not show: ") +
                  tail(scratchPath(QStringLiteral("click-target.log")));
        return false;
    }
    return true;
}

// Base 0 lets toULongLong read the 0x hex ids. The list runs from the bottom of the stack to the
// top, as EWMH defines this property.
QList<quint64> Desktop::stackingOrder() const {
    // xprop prints "window id # 0x..., 0x..., ..."
    const QString text = property(std::nullopt, QStringLiteral("_NET_CLIENT_LIST_STACKING"));
    QList<quint64> order;
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash < 0) return order;
    for (const QString &item : text.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 window = item.trimmed().toULongLong(&ok, 0);
        if (ok) order.append(window);
    }
    return order;
}

QStringList Desktop::clickTargetRecords() const {
    const QString text = QString::fromUtf8(veyra::test::readFile(scratchPath(QStringLiteral("clicks.txt"))));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An empty name gives a numbered file, so every screenshot is kept. The old file is removed first,
// so a failed grab cannot return a stale picture. Pictures are converted to RGB32 so that they
// compare with m_emptyScreen pixel for pixel.
QImage Desktop::screenshot(const QString &name) const {
    const QString path = scratchPath((name.isEmpty() ? QStringLiteral("shot-%1").arg(++m_shotCount) : name) +
                                     QStringLiteral(".png"));
    QFile::remove(path);
    QProcess grab;
    grab.setProcessEnvironment(m_env);
    grab.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    grab.start(programPath(QStringLiteral("veyra-grab")), {path});
    if (!grab.waitForFinished(kToolTimeoutMs) || grab.exitCode() != 0) return QImage();
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

// A pixel counts when its summed channel difference exceeds 48. For example, (10,20,30) against
// (40,20,30) differs by 30 and is not painted; against (60,40,30) it differs by 70 and is. A null
// picture, a size mismatch or nothing painted gives an empty QRect.
QRect Desktop::paintedBox(const QImage &shot, const QRect &area) const {
    if (shot.isNull() || m_emptyScreen.size() != shot.size()) return QRect();
    const QRect within = area.intersected(shot.rect());
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto *now = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        const auto *empty = reinterpret_cast<const QRgb *>(m_emptyScreen.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            const int difference = qAbs(qRed(now[x]) - qRed(empty[x])) +
                                   qAbs(qGreen(now[x]) - qGreen(empty[x])) +
                                   qAbs(qBlue(now[x]) - qBlue(empty[x]));
            if (difference <= kPaintedThreshold) continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // left is still INT_MAX, so no pixel was painted.
    if (left > right) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Desktop::xdotool(const QStringList &arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(m_env);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool done = tool.waitForFinished(kToolTimeoutMs) && tool.exitStatus() == QProcess::NormalExit &&
                      tool.exitCode() == 0;
    // What is held down is let go before the next run, also when a test fails while holding it.
    if (done && arguments.size() > 1) {
        const QString &command = arguments.first();
        const QStringList named = arguments.mid(1).filter(QRegularExpression(QStringLiteral("^[^-]")));
        if (command == QLatin1String("keydown")) m_keysDown += named;
        if (command == QLatin1String("mousedown")) m_buttonsDown += named;
        for (const QString &name : named) {
            if (command == QLatin1String("keyup")) m_keysDown.removeAll(name);
            if (command == QLatin1String("mouseup")) m_buttonsDown.removeAll(name);
        }
    }
    return done;
}

bool Desktop::moveMouse(const QPoint &to) const {
    return xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// repeat clicks come 80 ms apart, and repeat 2 sends a double-click.
bool Desktop::click(const QPoint &at, int button, int repeat) const {
    return moveMouse(at) &&
           xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                    QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

bool Desktop::key(const QString &keys) const {
    return xdotool({QStringLiteral("key"), keys});
}

std::optional<quint64> Desktop::openMenu(const QPoint &at) const {
    return openPopup(at, 3);
}

// Any window that was not visible before the click is taken as the popup. If several appear, the
// last one listed wins.
std::optional<quint64> Desktop::openPopup(const QPoint &at, int button) const {
    const QList<quint64> before = visibleWindows();
    if (!click(at, button)) return std::nullopt;
    std::optional<quint64> popup;
    waitUntil([&] {
        for (quint64 window : visibleWindows())
            if (!before.contains(window)) popup = window;
        return popup.has_value();
    });
    return popup;
}

bool Desktop::sendToPopup(quint64 popup, const QString &keys) const {
    // A popup takes the keyboard a moment after it shows, and a key sent before that goes to another
    // window: the key is sent until the popup's picture changes, which only a key it had can do.
    const std::optional<QRect> area = windowGeometry(popup);
    if (!area) return false;
    QImage before;
    // A picture counts as steady when two screenshots in a row show the same area and it differs
    // from the empty screen.
    const bool painted = waitUntil([&] {
        const QImage shot = screenshot();
        const QImage now = shot.copy(*area);
        // Without the empty screen to compare with (a desktop started without pixels), a steady
        // picture is taken as the painted popup.
        const bool drawn = m_emptyScreen.isNull() || !paintedBox(shot, *area).isEmpty();
        const bool steady = !now.isNull() && now == before && drawn;
        before = now;
        return steady;
    });
    if (!painted) return false;
    // A key counts as taken once the area changes within 1.5 s; the key is sent again up to ten
    // times.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!key(keys)) return false;
        if (waitUntil([&] { return screenshot().copy(*area) != before; }, 1500)) return true;
    }
    return false;
}

// fromBottom 0 just presses Return. With fromBottom 2, the first Up, sent through sendToPopup,
// selects the last item, the second Up selects the one above it, and Return chooses it.
bool Desktop::chooseFromMenu(const QPoint &at, int fromBottom) const {
    const std::optional<quint64> menu = openMenu(at);
    if (!menu) return false;
    // With no item under the pointer, the first Up selects the last item.
    if (fromBottom > 0 && !sendToPopup(*menu, QStringLiteral("Up"))) return false;
    for (int step = 1; step < fromBottom; ++step)
        if (!key(QStringLiteral("Up"))) return false;
    if (!key(QStringLiteral("Return"))) return false;
    // The choice is done once the menu window is no longer visible.
    return waitUntil([&] { return !visibleWindows().contains(*menu); });
}

// F5 travels after all input sent before it. The wait ends only when the first-frame marker is
// written again, so everything sent earlier has been handled by then.
bool Desktop::reloadAfterEverythingSent() {
    QFile::remove(firstFrameMarker());
    return key(QStringLiteral("F5")) && waitUntil([&] { return QFile::exists(firstFrameMarker()); });
}

bool Desktop::drag(const QPoint &from, const QPoint &to, int steps,
                   const std::function<bool(const QPoint &pointer)> &settled, int stepPauseMs) const {
    // A move without a button first, so the window knows where it was grabbed.
    if (!moveMouse(from - QPoint(3, 3)) || !moveMouse(from)) return false;
    // Gives the program time to take the plain move before the button goes down.
    pause(150);
    if (!xdotool({QStringLiteral("mousedown"), QStringLiteral("1")})) return false;
    bool allSettled = true;
    for (int step = 1; step <= steps; ++step) {
        // QPoint division rounds. For example, a drag from (275,228) to (405,318) in 6 steps puts
        // step 1 at (275 + 22, 228 + 15) = (297,243). The last step always lands exactly on the
        // target.
        const QPoint pointer = from + (to - from) * step / steps;
        // A failed move does not stop the loop, so the button is always released below.
        if (!moveMouse(pointer)) allSettled = false;
        if (settled)
            allSettled = waitUntil([&] { return settled(pointer); }, 5000, 30) && allSettled;
        else if (stepPauseMs > 0)
            pause(stepPauseMs);
    }
    const bool released = xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    return allSettled && released;
}

}  // namespace veyra::e2e
