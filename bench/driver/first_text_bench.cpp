/*
 * Times how long one kind of input takes to get its first painted response, in a fresh process per
 * run: a right-click menu, a tooltip, the about overlay or the preferences window.
 * measureFirstTexts starts the driver's own executable with --first-text and a kind. In that
 * child, runFirstText starts the program in-process and measureOne waits for the planet window to
 * be shown. It then sends the input and spins the event loop until an application-wide event
 * filter sees a paint of the target, and prints the figure after kResultPrefix, which the parent
 * reads back from the child's log.
 */
#include "driver/first_text_bench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/program.h"
#include "driver/child_process.h"
#include "driver/program_in_process.h"
#include "menu/context_menu.h"
#include "platform/runtime/widget_form.h"
#include "prefs/prefs_window.h"
#include "widget/planet_window.h"

namespace veyra::bench {
namespace {

constexpr int kTimeoutMs = 10000;
// The child prints this prefix and the parent searches for it, so both use this one constant.
constexpr const char *kResultPrefix = "first-frame-ms ";

struct Kind {
    const char *name;
    const char *what;
};
// The order of kinds is the order of results; name is the argument after --first-text, and what is
// the figure's label.
constexpr Kind kKinds[] = {
    {"menu", "right-click to the first menu"},
    {"tooltip", "hover to the first tooltip"},
    {"about", "menu About to the about overlay"},
    {"prefs", "menu Preferences to the preferences window"},
};

// Notices the first paint of whatever the predicate names; the object may not exist before the input.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<bool(QObject *)> target) : m_target(std::move(target)) {
        // Filtering at the application catches paints of objects made only after the watch, such
        // as a menu or tooltip label built on demand.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched && m_target(watched)) m_painted = true;
        // Returning false passes every event on to its receiver; the filter only looks.
        return false;
    }

private:
    std::function<bool(QObject *)> m_target;
    bool m_painted = false;
};

// Each processEvents call gets at most 10 ms, so the loop ends within about 10 ms after ms.
void runEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The input and what it shows, for one kind.
struct Interaction {
    std::function<void()> act;
    std::function<bool(QObject *)> shown;
};

Interaction interactionFor(const std::string &kind, rt::WidgetForm *form) {
    Program &program = requireProgram();
    // The centre of the input region's bounding box in the form's coordinates; mapToGlobal gives
    // the screen position the events also carry.
    const QPoint picture = form->inputRegion().boundingRect().center();
    if (kind == "menu")
        return {[form, picture] {
                    QMouseEvent press(QEvent::MouseButtonPress, picture, form->mapToGlobal(picture),
                                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
                    // sendEvent delivers synchronously, so the press has been handled when act
                    // returns.
                    QCoreApplication::sendEvent(form, &press);
                },
                [&program](QObject *o) { return o == program.menu().menu(); }};
    if (kind == "tooltip")
        return {[form, picture] {
                    QHelpEvent hover(QEvent::ToolTip, picture, form->mapToGlobal(picture));
                    QCoreApplication::sendEvent(form, &hover);
                },
                [](QObject *o) { return o->inherits("QTipLabel"); }};
    if (kind == "about")
        return {[&program] { program.menu().aboutItem->trigger(); },
                [&program](QObject *o) { return o == program.window().aboutForm(); }};
    if (kind == "prefs")
        return {[&program] { program.menu().preferencesItem->trigger(); },
                [&program](QObject *o) { return o == program.prefsWindow(); }};
    throw std::runtime_error("unknown kind " + kind);
}

double measureOne(const std::string &kind) {
    Program *program = runningProgram();
    rt::WidgetForm *form = program ? program->window().planetForm() : nullptr;
    if (!form) throw std::runtime_error("the start-up made no planet window");
    QElapsedTimer shown;
    shown.start();
    // Needs at least one paint and an exposed native window, within 10 s; processEvents lets the
    // start-up go on meanwhile.
    while (!(form->paintCount() > 0 && form->windowHandle() && form->windowHandle()->isExposed())) {
        if (shown.elapsed() > kTimeoutMs) throw std::runtime_error("the planet window was never shown");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // What the start-up left for later (the compositor's first frame, timers) is over before the input.
    runEventsFor(300);
    const Interaction interaction = interactionFor(kind, form);
    // Installed before the input, so a paint that happens inside act itself is caught.
    FirstPaintWatch watch(interaction.shown);
    QElapsedTimer timer;
    timer.start();
    interaction.act();
    // The paint and its flush to the X server happen in the same pass of the loop: the pass that
    // painted returns once the frame is handed over.
    while (!watch.painted() && timer.elapsed() < kTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (!watch.painted()) throw std::runtime_error("nothing was painted within 10 s of the input");
    // nsecsElapsed keeps sub-millisecond precision: 12345678 ns becomes 12.345678 ms, printed as
    // 12.346.
    return static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
}

std::optional<double> readResult(const std::string &log) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(kResultPrefix, 0) == 0) return std::stod(line.substr(std::strlen(kResultPrefix)));
    return std::nullopt;
}

}  // namespace

std::vector<std::string> firstTextKinds() {
    std::vector<std::string> kinds;
    for (const Kind &kind : kKinds) kinds.emplace_back(kind.name);
    return kinds;
}

int runFirstText(const std::string &kind, int argc, char **argv) {
    QApplication app(argc, argv);
    // Keeps the application from quitting when the about or preferences window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 0;
    try {
        startProgram();
        const double ms = measureOne(kind);
        std::printf("%s%.3f\n", kResultPrefix, ms);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "veyra-bench --first-text %s: %s\n", kind.c_str(), e.what());
        status = 1;
    }
    // Flushed before stopProgram, so the result line is in the log before shutdown begins.
    std::fflush(stdout);
    stopProgram();
    return status;
}

std::vector<FirstTextFigures> measureFirstTexts(int runs, const BenchEnvironment &env,
                                                const std::string &display, const FontSet &fonts) {
    // /proc/self/exe names the running executable, so each child is this same binary.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<FirstTextFigures> all;
    std::fprintf(stderr, "first text shown, with %s (%d processes each): ", fonts.label.c_str(), runs);
    for (const Kind &kind : kKinds) {
        FirstTextFigures figures{kind.what, kind.name, {}, {}};
        // The first run without a figure ends that kind's runs; the figures it already has are
        // kept alongside the error.
        for (int run = 1; run <= runs && figures.error.empty(); ++run) {
            LaunchRequest request;
            request.argv = {self, "--first-text", kind.name};
            request.env = env.programEnv(display, std::string(), fonts.env);
            request.logPath = env.logDir() + "/first-" + kind.name + "-" + std::to_string(run) + ".log";
            // The log is opened for appending, so a line from an earlier run would otherwise be
            // read as this run's figure.
            std::filesystem::remove(request.logPath);
            ChildProcess child(request);
            // 40 s leaves room beyond the child's own 10 s limits for the window to show and for
            // the paint.
            const auto deadline = Clock::now() + std::chrono::seconds(40);
            while (child.running() && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Reaps a child that has exited, or ends one still running at the deadline.
            child.stop();
            if (const std::optional<double> ms = readResult(request.logPath))
                figures.ms.push_back(*ms);
            else
                figures.error = "no figure (see " + request.logPath + ")";
        }
        std::fprintf(stderr, "%s ", kind.name);
        std::fflush(stderr);
        all.push_back(std::move(figures));
    }
    std::fprintf(stderr, "\n");
    return all;
}

}  // namespace veyra::bench
