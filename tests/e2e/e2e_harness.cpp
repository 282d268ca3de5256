#include "e2e/e2e_harness.h"

#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <climits>
#include <csignal>

#include "platform/profile_file.h"
#include "support/test_support.h"

namespace veyra::e2e {
namespace {

const QString kSection = QStringLiteral("Software\\Veyra");
const QString kPlanetCaption = QStringLiteral("planet Widget");
constexpr int kToolTimeoutMs = 15000;
// A pixel counts as painted when its channels differ from the empty screen by more than this, summed.
constexpr int kPaintedThreshold = 48;

QString programPath(const QString &name) {
    return veyra::test::programDir() + QLatin1Char('/') + name;
}

QList<quint64> parseWindowIds(const QByteArray &output) {
    QList<quint64> ids;
    for (const QByteArray &line : output.split('\n')) {
        bool ok = false;
        const quint64 id = line.trimmed().toULongLong(&ok);
        if (ok) ids.append(id);
    }
    return ids;
}

QString tail(const QString &path, int maxChars = 4000) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(file.readAll());
    return text.size() > maxChars ? text.right(maxChars) : text;
}

}  // namespace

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

QRect planetSquare(const QPoint &windowTopLeft, double gaugeSize) {
    const double zoom = gaugeSize / 100.0;
    return QRect(windowTopLeft + QPoint(qRound(15 * zoom), qRound(27 * zoom)),
                 windowTopLeft + QPoint(qRound(585 * zoom) - 1, qRound(597 * zoom) - 1));
}

QPoint planetCentre(const QPoint &windowTopLeft, double gaugeSize) {
    const double zoom = gaugeSize / 100.0;
    return windowTopLeft + QPoint(qRound(300 * zoom), qRound(312 * zoom));
}

QStringList quietSettings(const QPoint &position) {
    return {QStringLiteral("firstTimeRun=false"), QStringLiteral("enableSounds=0"),
            QStringLiteral("maximiseFormX=%1").arg(position.x()),
            QStringLiteral("maximiseFormY=%1").arg(position.y())};
}

Desktop::Desktop()
    : m_scratch(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/veyra-e2e-XXXXXX"))) {
    // VEYRA_E2E_KEEP=1 keeps the screenshots, logs and settings of every run for a look afterwards.
    if (qEnvironmentVariableIsSet("VEYRA_E2E_KEEP")) {
        m_scratch->setAutoRemove(false);
        qInfo("e2e files kept in %s", qPrintable(m_scratch->path()));
    }
}

Desktop::~Desktop() {
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        QProcess *process = *it;
        if (process->state() != QProcess::NotRunning) {
            // The X server gets the chance to remove its lock file; everything else simply goes.
            if (process == m_xserver)
                process->terminate();
            else
                process->kill();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        delete process;
    }
}

QString Desktop::scratchPath(const QString &name) const {
    return m_scratch->filePath(name);
}

QString Desktop::settingsFile() const {
    return scratchPath(QStringLiteral("config/Veyra/settings.ini"));
}

QProcess *Desktop::startProcess(const QString &program, const QStringList &arguments, const QString &logName,
                                int deathSignal) {
    auto *process = new QProcess();
    m_processes.append(process);
    process->setProcessEnvironment(m_env);
    process->setWorkingDirectory(m_scratch->path());
    if (!logName.isEmpty()) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(scratchPath(logName), QIODevice::Append);
    }
    process->setStandardInputFile(QProcess::nullDevice());
    // Nothing outlives the test, even when the test itself is killed for taking too long.
    process->setChildProcessModifier([deathSignal] { ::prctl(PR_SET_PDEATHSIG, deathSignal); });
    process->start(program, arguments);
    return process;
}

bool Desktop::start() {
    if (!m_scratch->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    for (const char *folder : {"home", "config/Veyra", "runtime", "bin"})
        QDir().mkpath(scratchPath(QLatin1String(folder)));
    QFile::setPermissions(scratchPath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The X server: it picks a free display itself and names it on its standard output when ready.
    m_env = QProcessEnvironment::systemEnvironment();
    m_xserver = new QProcess();
    m_processes.append(m_xserver);
    m_xserver->setProcessEnvironment(m_env);
    m_xserver->setStandardErrorFile(scratchPath(QStringLiteral("xvfb.log")));
    m_xserver->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QString size = QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height());
    m_xserver->start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), size, QStringLiteral("+extension"), QStringLiteral("Composite"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xserver->waitForStarted(kToolTimeoutMs)) {
        m_error = QStringLiteral("Xvfb cannot be started: ") + m_xserver->errorString();
        return false;
    }
    QByteArray announced;
    const bool named = waitUntil(
        [&] {
            m_xserver->waitForReadyRead(100);
            announced += m_xserver->readAllStandardOutput();
            return announced.contains('\n') || m_xserver->state() == QProcess::NotRunning;
        },
        kWaitMs, 0);
    bool isNumber = false;
    const int display = announced.trimmed().toInt(&isNumber);
    if (!named || !isNumber) {
        m_error = QStringLiteral("Xvfb named no display: ") + tail(scratchPath(QStringLiteral("xvfb.log")));
        return false;
    }
    m_display = QStringLiteral(":%1").arg(display);

    // What the program and the tools see: this display, this private home, no desktop session of the
    // machine the test runs on, and the scratch bin folder first on the path for stand-ins.
    for (const char *name :
         {"WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
          "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
          "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI", "VEYRA_FIRST_FRAME_MARKER"})
        m_env.remove(QLatin1String(name));
    m_env.insert(QStringLiteral("DISPLAY"), m_display);
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_env.insert(QStringLiteral("HOME"), scratchPath(QStringLiteral("home")));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratchPath(QStringLiteral("config")));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratchPath(QStringLiteral("runtime")));
    m_env.insert(QStringLiteral("PATH"),
                 scratchPath(QStringLiteral("bin")) + QLatin1Char(':') +
                     m_env.value(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin")));

    const QImage bare = screenshot(QStringLiteral("bare"));
    if (bare.isNull()) {
        m_error = QStringLiteral("no screenshot of the bare display ") + m_display;
        return false;
    }
    m_screenSize = bare.size();

    // The compositor makes per-pixel alpha real; it announces itself with a window of its own name.
    startProcess(QStringLiteral("xcompmgr"), {}, QStringLiteral("xcompmgr.log"), SIGKILL);
    const bool composited = waitUntil([&] {
        QProcess search;
        search.setProcessEnvironment(m_env);
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^xcompmgr$")});
        return search.waitForFinished(kToolTimeoutMs) &&
               !parseWindowIds(search.readAllStandardOutput()).isEmpty();
    });
    if (!composited) {
        m_error =
            QStringLiteral("xcompmgr did not start: ") + tail(scratchPath(QStringLiteral("xcompmgr.log")));
        return false;
    }
    // Its first frame replaces the bare server's picture; take the empty screen once that is on.
    waitUntil([&] { return screenshot(QStringLiteral("empty")) != bare; }, 3000, 100);
    m_emptyScreen = screenshot(QStringLiteral("empty"));
    if (m_emptyScreen.isNull()) {
        m_error = QStringLiteral("no screenshot of the empty screen");
        return false;
    }
    return true;
}

bool Desktop::writeSettings(const QStringList &lines) {
    const QByteArray content = "[Software\\Veyra]\n" + lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    return veyra::test::writeFile(settingsFile(), content);
}

QString Desktop::settingValue(const QString &key) const {
    return platform::readProfileString(settingsFile(), kSection, key);
}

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

bool Desktop::putOnPath(const QString &name, const QByteArray &script) {
    const QString path = scratchPath(QStringLiteral("bin/") + name);
    return veyra::test::writeFile(path, script) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool Desktop::startPlanet() {
    QFile::remove(firstFrameMarker());
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("VEYRA_FIRST_FRAME_MARKER"), firstFrameMarker());
    const QProcessEnvironment saved = m_env;
    m_env = env;
    m_planet = startProcess(programPath(QStringLiteral("planet")), {}, QStringLiteral("planet.log"), SIGKILL);
    m_env = saved;
    if (!m_planet->waitForStarted(kToolTimeoutMs)) {
        m_error = QStringLiteral("planet cannot be started: ") + m_planet->errorString();
        return false;
    }
    const bool up = waitUntil([&] {
        return !planetRunning() || (QFileInfo::exists(firstFrameMarker()) && planetWindow().has_value());
    });
    if (!up || !planetRunning()) {
        m_error = explain(planetRunning() ? QStringLiteral("no first frame or no window within the time")
                                          : QStringLiteral("the program ended during start-up"));
        return false;
    }
    return true;
}

bool Desktop::planetRunning() const {
    return m_planet && m_planet->state() != QProcess::NotRunning;
}

bool Desktop::waitForPlanetExit(int timeoutMs) {
    return m_planet && (m_planet->state() == QProcess::NotRunning || m_planet->waitForFinished(timeoutMs));
}

int Desktop::runSecondCopy(const QStringList &arguments, int timeoutMs) {
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("VEYRA_FIRST_FRAME_MARKER"), scratchPath(QStringLiteral("second-first-frame")));
    const QProcessEnvironment saved = m_env;
    m_env = env;
    QProcess *copy =
        startProcess(programPath(QStringLiteral("planet")), arguments, QStringLiteral("second.log"), SIGKILL);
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

QList<quint64> Desktop::visibleWindows() const {
    QProcess search;
    search.setProcessEnvironment(m_env);
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral(".")});
    if (!search.waitForFinished(kToolTimeoutMs)) return {};
    return parseWindowIds(search.readAllStandardOutput());
}

std::optional<quint64> Desktop::planetWindow() const {
    QProcess search;
    search.setProcessEnvironment(m_env);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QLatin1Char('^') + kPlanetCaption + QLatin1Char('$')});
    if (!search.waitForFinished(kToolTimeoutMs)) return std::nullopt;
    const QList<quint64> ids = parseWindowIds(search.readAllStandardOutput());
    if (ids.size() != 1) return std::nullopt;
    return ids.first();
}

std::optional<QRect> Desktop::windowGeometry(quint64 window) const {
    QProcess query;
    query.setProcessEnvironment(m_env);
    query.start(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    if (!query.waitForFinished(kToolTimeoutMs) || query.exitCode() != 0) return std::nullopt;
    QRect rect;
    int found = 0;
    for (const QByteArray &line : query.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('=');
        if (parts.size() != 2) continue;
        const QByteArray name = parts.at(0);
        const int value = parts.at(1).toInt();
        if (name == "X") {
            rect.moveLeft(value);
        } else if (name == "Y") {
            rect.moveTop(value);
        } else if (name == "WIDTH") {
            rect.setWidth(value);
        } else if (name == "HEIGHT") {
            rect.setHeight(value);
        } else {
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

bool Desktop::startClickTarget(const QRect &geometry) {
    const QString ready = scratchPath(QStringLiteral("click-target-ready"));
    QProcess *target = startProcess(
        QStringLiteral(VEYRA_E2E_CLICK_TARGET),
        {QString::number(geometry.x()), QString::number(geometry.y()), QString::number(geometry.width()),
         QString::number(geometry.height()), scratchPath(QStringLiteral("clicks.txt")), ready},
        QStringLiteral("click-target.log"), SIGKILL);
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

QStringList Desktop::clickTargetRecords() const {
    const QString text = QString::fromUtf8(veyra::test::readFile(scratchPath(QStringLiteral("clicks.txt"))));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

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
    if (left > right) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool Desktop::xdotool(const QStringList &arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(m_env);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(kToolTimeoutMs) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool Desktop::moveMouse(const QPoint &to) const {
    return xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

bool Desktop::click(const QPoint &at, int button, int repeat) const {
    return moveMouse(at) &&
           xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                    QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

bool Desktop::key(const QString &keys) const {
    return xdotool({QStringLiteral("key"), keys});
}

bool Desktop::drag(const QPoint &from, const QPoint &to, int steps,
                   const std::function<bool(const QPoint &pointer)> &settled) const {
    // A move without a button first, so the window knows where it was grabbed.
    if (!moveMouse(from - QPoint(3, 3)) || !moveMouse(from)) return false;
    pause(150);
    if (!xdotool({QStringLiteral("mousedown"), QStringLiteral("1")})) return false;
    bool allSettled = true;
    for (int step = 1; step <= steps; ++step) {
        const QPoint pointer = from + (to - from) * step / steps;
        if (!moveMouse(pointer)) allSettled = false;
        if (settled)
            allSettled = waitUntil([&] { return settled(pointer); }, 5000, 30) && allSettled;
        else
            pause(40);
    }
    const bool released = xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    return allSettled && released;
}

}  // namespace veyra::e2e
