/*
 * Takes the measurements from outside the program. For each set of fonts, it starts the program
 * and the baseline in turn and times each from fork to its first-frame marker, reading CPU time
 * then and memory a second later. Under the first set, it then runs an idle window with the
 * program, the baseline and the ticking baseline side by side, followed by timed unhide requests
 * to the program, which is still running. measureExternally catches any exception and stores its
 * message as the error of both programs, keeping whatever figures were filled in before.
 */
#include "driver/external_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/background_timers.h"
#include "driver/child_process.h"
#include "driver/first_frame_wait.h"
#include "driver/proc_stats.h"
#include "driver/stats.h"
#include "platform/profile_file.h"

namespace veyra::bench {
namespace {

// How long launch waits for a marker before it throws.
constexpr auto kFirstFrameTimeout = std::chrono::seconds(30);
// The pause after the first frame before memory is read or idle sampling begins.
constexpr auto kSettle = std::chrono::seconds(1);

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A started child with its figures; when a Launched is dropped, its ChildProcess stops the
// program, as with the warm-up starts.
struct Launched {
    ChildProcess process;
    double startupMs = 0;
    double startupCpuMs = 0;
};

// Starts a program and returns once its first frame is painted; throws when it never is.
Launched launch(const BenchEnvironment &env, const std::string &display, const MeasuredProgram &program,
                const std::string &tag, const FontSet &fonts) {
    // The tag keeps markers apart: a label x at run 3 gives the marker x-run3 in the marker
    // folder.
    const std::string marker = env.markerPath(program.label + "-" + tag);
    // An old marker from an earlier start with the same tag would make the wait return at once.
    std::filesystem::remove(marker);
    // Set up before the child is forked, so the marker's creation cannot be missed.
    FirstFrameWatch watch(marker);
    LaunchRequest request;
    request.argv = program.argv;
    request.env = env.programEnv(display, marker, fonts.env);
    // One log per label, shared by all of its runs; ChildProcess opens it for appending, so each
    // run adds to it.
    request.logPath = env.logDir() + "/" + program.label + ".log";
    Launched launched{ChildProcess(request), 0};
    // wait returns nullopt when the child exits or 30 s pass; on the throw, the Launched
    // destructor stops the child.
    const std::optional<Clock::time_point> frame = watch.wait(launched.process, kFirstFrameTimeout);
    if (!frame)
        throw std::runtime_error(program.label + " painted no first frame (see " + request.logPath + ")");
    // From just before the fork to the poll that saw the marker; a fork at t and a marker seen at
    // t + 412.5 ms give 412.5.
    launched.startupMs = millisecondsBetween(launched.process.started(), *frame);
    // If the CPU time cannot be read, the figure stays 0.
    if (const std::optional<CpuTime> cpu = cpuTime(launched.process.pid()))
        launched.startupCpuMs = cpu->preciseMs;
    return launched;
}

// One measured start-up: the time to the first frame and the peak memory once it has settled.
void measureStartup(const BenchEnvironment &env, const std::string &display, const MeasuredProgram &program,
                    int run, const FontSet &fonts, ProgramFigures &figures) {
    Launched launched = launch(env, display, program, "run" + std::to_string(run), fonts);
    std::this_thread::sleep_for(kSettle);
    const std::optional<long> peak = peakResidentKiB(launched.process.pid());
    const std::optional<long> dirty = privateDirtyKiB(launched.process.pid());
    // Both readings are needed; the throw ends the try in measureExternally, which records the
    // message.
    if (!peak || !dirty) throw std::runtime_error("cannot read the memory of " + program.label);
    figures.startupMs.push_back(launched.startupMs);
    figures.startupCpuMs.push_back(launched.startupCpuMs);
    figures.peakKiB.push_back(static_cast<double>(*peak));
    figures.privateDirtyKiB.push_back(static_cast<double>(*dirty));
    launched.process.stop();
}

void measureStartups(const Options &options, const BenchEnvironment &env, const std::string &display,
                     const MeasuredProgram &planet, const MeasuredProgram &minimal, FontSetFigures &figures) {
    const FontSet &fonts = figures.fonts;
    // One start of each first, uncounted, so both find the libraries and fonts in the page cache.
    launch(env, display, planet, "warmup", fonts).process.stop();
    launch(env, display, minimal, "warmup", fonts).process.stop();
    // Alternating, so a slow phase of the machine weighs on both alike.
    std::fprintf(stderr, "start-ups with %s (%d of each, alternating): ", fonts.label.c_str(), options.runs);
    // With runs = 3 the order is planet 1, minimal 1, planet 2, minimal 2, planet 3, minimal 3,
    // and each vector gains one entry per run.
    for (int run = 1; run <= options.runs; ++run) {
        measureStartup(env, display, planet, run, fonts, figures.planet);
        measureStartup(env, display, minimal, run, fonts, figures.minimal);
        std::fprintf(stderr, "%d ", run);
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");
}

struct IdleSample {
    std::optional<CpuTime> cpu;
    std::optional<ThreadSwitches> switches;
};

// A field is nullopt when that reading cannot be taken; measureIdle treats this as the program
// having ended.
IdleSample idleSample(ChildProcess &process) {
    return IdleSample{cpuTime(process.pid()), voluntarySwitches(process.pid())};
}

constexpr int kUnhideRequests = 5;
constexpr auto kUnhideTimeout = std::chrono::seconds(10);

// A second copy's request, as it writes it, timed until the running program has taken it out again.
void measureUnhide(const BenchEnvironment &env, ChildProcess &planet, ExternalFigures &figures) {
    const QString file = QString::fromStdString(env.settingsFile());
    const QString section = QStringLiteral("Software\\Veyra");
    const QString key = QStringLiteral("unhide");
    for (int i = 0; i < kUnhideRequests; ++i) {
        // The clock starts before the write, so the figure includes the write itself.
        const Clock::time_point written = Clock::now();
        if (!platform::writeProfileString(file, section, key, QStringLiteral("true"))) {
            figures.unhideError = "cannot write the settings file";
            return;
        }
        for (;;) {
            // An empty value, because the key is gone or blank, counts as the request having been
            // taken.
            if (platform::readProfileString(file, section, key).isEmpty()) break;
            // Gives up when the program has ended or 10 s have passed since the write; figures
            // already in unhideMs are kept.
            if (!planet.running() || Clock::now() - written > kUnhideTimeout) {
                figures.unhideError = "the request was not taken within 10 s";
                return;
            }
            // Polling every 200 µs bounds how late the removal can be seen.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        figures.unhideMs.push_back(millisecondsBetween(written, Clock::now()));
        // Apart, so that each request is a change of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The three programs idle side by side over the same window; none is touched while it runs.
void measureIdle(const Options &options, const BenchEnvironment &env, const std::string &display,
                 const FontSet &fonts, const MeasuredProgram &planet, const MeasuredProgram &minimal,
                 const MeasuredProgram &ticking, ExternalFigures &figures) {
    // All three are started before any sampling, so their windows cover the same time.
    Launched a = launch(env, display, planet, "idle", fonts);
    Launched b = launch(env, display, minimal, "idle", fonts);
    Launched c = launch(env, display, ticking, "idle", fonts);
    std::this_thread::sleep_for(kSettle);
    // The first samples come after kSettle, so start-up work is left out of the differences.
    const IdleSample a0 = idleSample(a.process), b0 = idleSample(b.process), c0 = idleSample(c.process);
    std::fprintf(stderr, "idle for %d s ...\n", options.idleSeconds);
    std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
    const IdleSample a1 = idleSample(a.process), b1 = idleSample(b.process), c1 = idleSample(c.process);
    // A missing reading throws before any idle figure is written, so they all keep their -1.
    for (const IdleSample *sample : {&a0, &a1, &b0, &b1, &c0, &c1})
        if (!sample->cpu || !sample->switches) throw std::runtime_error("a program ended while idle");
    // A program can end after its last reading was taken, so running is checked as well.
    if (!a.process.running() || !b.process.running() || !c.process.running())
        throw std::runtime_error("a program ended while idle");
    // Each idle figure is the later reading minus the earlier one; 1520.0 and 1523.5 ms give 3.5
    // ms over the window.
    figures.tickingIdlePreciseMs = c1.cpu->preciseMs - c0.cpu->preciseMs;
    const Wakeups tickingWakeups = wakeupsBetween(*c0.switches, *c1.switches);
    figures.tickingIdleWakeups = tickingWakeups.count;
    figures.tickingIdleThreadsEnded = tickingWakeups.threadsEnded;
    figures.planet.idleStatMs = a1.cpu->statMs - a0.cpu->statMs;
    figures.planet.idlePreciseMs = a1.cpu->preciseMs - a0.cpu->preciseMs;
    const Wakeups planetWakeups = wakeupsBetween(*a0.switches, *a1.switches);
    figures.planet.idleWakeups = planetWakeups.count;
    figures.planet.idleThreadsEnded = planetWakeups.threadsEnded;
    figures.minimal.idleStatMs = b1.cpu->statMs - b0.cpu->statMs;
    figures.minimal.idlePreciseMs = b1.cpu->preciseMs - b0.cpu->preciseMs;
    const Wakeups minimalWakeups = wakeupsBetween(*b0.switches, *b1.switches);
    figures.minimal.idleWakeups = minimalWakeups.count;
    figures.minimal.idleThreadsEnded = minimalWakeups.threadsEnded;
    // Runs while all three programs are still up; they are stopped when a, b and c go out of
    // scope.
    measureUnhide(env, a.process, figures);
}

}  // namespace

// For 25: zoom is 0.25, the origin is lround(3.75) = 4 and lround(6.75) = 7, and the side is
// lround(142.5) = 143, since halves round away from zero, giving "4,7,143,143". max keeps the side
// at least 1 for very small percentages.
std::string pictureRectArgument(int gaugeSizePercent) {
    // The widget paints 570 x 570 units at (15, 27), scaled by the zoom and rounded to whole pixels.
    const double zoom = gaugeSizePercent / 100.0;
    const auto px = [](double v) { return static_cast<long>(std::lround(v)); };
    const long size = std::max(1L, px(570 * zoom));
    return std::to_string(px(15 * zoom)) + "," + std::to_string(px(27 * zoom)) + "," + std::to_string(size) +
           "," + std::to_string(size);
}

std::string idleTimerIntervals() {
    constexpr int kPrefsPositionIntervalMs = 10000;
    // Joined with commas in the order screen, unhide, preferences position.
    return std::to_string(BackgroundTimers::kScreenIntervalMs) + "," +
           std::to_string(BackgroundTimers::kUnhideIntervalMs) + "," +
           std::to_string(kPrefsPositionIntervalMs);
}

ExternalFigures measureExternally(const Options &options, const BenchEnvironment &env,
                                  const std::string &display, const std::vector<FontSet> &fontSets,
                                  const MeasuredProgram &planet, const MeasuredProgram &minimal,
                                  const MeasuredProgram &ticking) {
    ExternalFigures figures;
    figures.tickingIntervals = idleTimerIntervals();
    // One entry per set, in the same order, each starting with empty figures that the try below
    // fills.
    for (const FontSet &fonts : fontSets) figures.fontSets.push_back(FontSetFigures{fonts, {}, {}});
    if (options.inProcessOnly) {
        figures.planet.error = figures.minimal.error = "skipped (--in-process-only)";
        return figures;
    }
    // The first set is the system's and the idle window runs under it, so without it nothing is
    // measured from outside.
    if (fontSets.empty() || !fontSets.front().error.empty()) {
        figures.planet.error = figures.minimal.error =
            fontSets.empty() ? "no set of fonts" : fontSets.front().error;
        return figures;
    }
    try {
        for (FontSetFigures &set : figures.fontSets) {
            // A later set that failed gets its own error and is skipped, and the other sets are
            // still measured.
            if (!set.fonts.error.empty()) {
                set.planet.error = set.minimal.error = set.fonts.error;
                continue;
            }
            measureStartups(options, env, display, planet, minimal, set);
        }
        // Copies the first set's start-ups; measureIdle then adds the idle figures to these
        // copies.
        figures.planet = figures.fontSets.front().planet;
        figures.minimal = figures.fontSets.front().minimal;
        measureIdle(options, env, display, fontSets.front(), planet, minimal, ticking, figures);
    } catch (const std::exception &e) {
        figures.planet.error = e.what();
        figures.minimal.error = e.what();
    }
    return figures;
}

}  // namespace veyra::bench
