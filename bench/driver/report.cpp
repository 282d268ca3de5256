#include "driver/report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "driver/stats.h"

namespace veyra::bench {
namespace {

constexpr double kStartupRatioGoal = 0.9;
constexpr double kMemoryRatioGoal = 1.0;
constexpr double kPrivateDirtyGoalMiB = 3.4;
// Idle: no more than 2 ms of CPU a minute, or the minimal program's own figure where that is higher;
// no more wake-ups than the minimal program (none of the program's own); a hand-over within 100 ms.
constexpr double kIdleCpuGoalMsPerMinute = 2;
constexpr double kUnhideGoalMs = 100;
constexpr double kScreenChangeGoalMs = 100;
constexpr double kWheelStepGoalMs = 1.5;
constexpr double kRepaintGoalMs = 0.5;
constexpr double kRepaintOwnGoalMs = 0.15;

std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

const char *verdict(bool met) {
    return met ? "met" : "NOT MET";
}

void row(const std::string &what, const std::string &planet, const std::string &minimal,
         const std::string &ratio, const std::string &goal, const std::string &result) {
    std::printf("%-58s %10s %10s %6s %-16s %s\n", what.c_str(), planet.c_str(), minimal.c_str(),
                ratio.c_str(), goal.c_str(), result.c_str());
}

void ratioRow(const std::string &what, double planet, double minimal, int decimals, double goal) {
    const double ratio = minimal > 0 ? planet / minimal : 0;
    row(what, fixed(planet, decimals), fixed(minimal, decimals), fixed(ratio, 2),
        "ratio <= " + fixed(goal, 2), verdict(minimal > 0 && ratio <= goal));
}

double minOf(const std::vector<double> &v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

std::string list(const std::vector<double> &values, int decimals = 0) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += ' ';
        text += fixed(v, decimals);
    }
    return text;
}

void interactionRows(const std::string &what, const InteractionFigures &f, int decimals, double goalMs,
                     double ownGoalMs) {
    const std::string runs = " (median of " + std::to_string(f.onScreenMs.size()) + ")";
    row(what + ", on screen, ms" + runs, fixed(median(f.onScreenMs), decimals), "", "",
        "<= " + fixed(goalMs, 2) + " ms", verdict(median(f.onScreenMs) <= goalMs));
    row(what + ", into image, ms" + runs, fixed(median(f.intoImageMs), decimals), "", "",
        "<= " + fixed(ownGoalMs, 2) + " ms", verdict(median(f.intoImageMs) <= ownGoalMs));
}

void interactionDetails(const char *what, const InteractionFigures &f) {
    std::printf(
        "  %s ms: on screen min %.3f p90 %.3f, into image min %.3f p90 %.3f; rescaled %d of %zu times\n",
        what, minOf(f.onScreenMs), percentile(f.onScreenMs, 0.9), minOf(f.intoImageMs),
        percentile(f.intoImageMs, 0.9), f.rescales, f.onScreenMs.size());
    std::printf("  %s, CPU of this process (all threads), median ms: on screen %.3f, into image %.3f\n", what,
                median(f.onScreenCpuMs), median(f.intoImageCpuMs));
}

}  // namespace

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string a, b, c;
    file >> a >> b >> c;
    return a + " " + b + " " + c;
}

void printReport(const Options &options, const RunInfo &info, const ExternalFigures &external,
                 const InProcessFigures &inProcess) {
    const ProgramFigures &p = external.planet;
    const ProgramFigures &m = external.minimal;
    std::printf("\nVeyra benchmark: planet against a minimal Qt program showing the same picture\n");
    std::printf("(private Xvfb %s with Composite and xcompmgr; picture at %s in a 1200x1200 window)\n\n",
                info.display.c_str(), info.gaugeRect.c_str());
    row("measure", "planet", "minimal", "ratio", "goal", "result");
    row(std::string(58, '-'), std::string(10, '-'), std::string(10, '-'), std::string(6, '-'),
        std::string(16, '-'), "-------");
    if (p.error.empty()) {
        ratioRow("start-up to first frame, ms (median of " + std::to_string(options.runs) + ")",
                 median(p.startupMs), median(m.startupMs), 1, kStartupRatioGoal);
        ratioRow("peak resident memory VmHWM, MiB (median)", median(p.peakKiB) / 1024,
                 median(m.peakKiB) / 1024, 1, kMemoryRatioGoal);
        const double dirtyMiB = median(p.privateDirtyKiB) / 1024;
        row("private dirty memory (smaps_rollup), MiB (median)", fixed(dirtyMiB, 1),
            fixed(median(m.privateDirtyKiB) / 1024, 1), "", "planet <= " + fixed(kPrivateDirtyGoalMiB, 1),
            verdict(dirtyMiB <= kPrivateDirtyGoalMiB));
        const double idleGoalMs =
            std::max(kIdleCpuGoalMsPerMinute * options.idleSeconds / 60.0, m.idlePreciseMs);
        row("CPU while idle " + std::to_string(options.idleSeconds) + " s, ms (process CPU clock)",
            fixed(p.idlePreciseMs, 1), fixed(m.idlePreciseMs, 1), "", "planet <= " + fixed(idleGoalMs, 1),
            verdict(p.idlePreciseMs <= idleGoalMs));
        row("wake-ups while idle " + std::to_string(options.idleSeconds) + " s (voluntary switches)",
            std::to_string(p.idleWakeups), std::to_string(m.idleWakeups), "", "planet <= minimal",
            verdict(p.idleWakeups <= m.idleWakeups));
        if (external.unhideError.empty())
            row("\"unhide\" request to taken, ms (median of " + std::to_string(external.unhideMs.size()) +
                    ")",
                fixed(median(external.unhideMs), 1), "", "", "<= " + fixed(kUnhideGoalMs, 0) + " ms",
                verdict(median(external.unhideMs) <= kUnhideGoalMs));
        else
            row("\"unhide\" request to taken", "failed", "", "", "", external.unhideError);
    } else {
        row("start-up, memory, idle CPU", "failed", "failed", "", "", p.error);
    }
    if (inProcess.error.empty()) {
        interactionRows("Ctrl+wheel step at 120 %", inProcess.wheel, 2, kWheelStepGoalMs, kWheelStepGoalMs);
        interactionRows("repaint at unchanged zoom", inProcess.repaint, 3, kRepaintGoalMs, kRepaintOwnGoalMs);
        if (inProcess.screenChangeMs.empty())
            row("screen change to widget placed", "failed", "", "", "", "never placed");
        else
            row("screen change to widget placed, ms (median of " +
                    std::to_string(inProcess.screenChangeMs.size()) + ")",
                fixed(median(inProcess.screenChangeMs), 3), "", "",
                "<= " + fixed(kScreenChangeGoalMs, 0) + " ms",
                verdict(median(inProcess.screenChangeMs) <= kScreenChangeGoalMs));
    } else {
        row("in-process wheel step and repaint", "failed", "", "", "", inProcess.error);
    }

    std::printf("\nDetails\n");
    if (p.error.empty()) {
        std::printf("  start-up ms, run by run: planet %s; minimal %s\n", list(p.startupMs).c_str(),
                    list(m.startupMs).c_str());
        std::printf(
            "  CPU time used up to the first frame, median ms: planet %.1f, minimal %.1f, ratio %.2f\n",
            median(p.startupCpuMs), median(m.startupCpuMs),
            median(m.startupCpuMs) > 0 ? median(p.startupCpuMs) / median(m.startupCpuMs) : 0.0);
        std::printf("  peak resident KiB, run by run: planet %s; minimal %s\n", list(p.peakKiB).c_str(),
                    list(m.peakKiB).c_str());
        std::printf("  private dirty KiB, run by run: planet %s; minimal %s\n",
                    list(p.privateDirtyKiB).c_str(), list(m.privateDirtyKiB).c_str());
        std::printf("  idle CPU by utime+stime (whole clock ticks): planet %.0f ms, minimal %.0f ms\n",
                    p.idleStatMs, m.idleStatMs);
        std::printf(
            "  timer floor: the minimal program with empty coarse timers of %s ms (polling the screen and\n"
            "  the settings file, and the preferences' position timer), over the same %d s: %.1f ms by the\n"
            "  process CPU clock (%.1f ms a minute), %lld wake-ups\n",
            external.tickingIntervals.c_str(), options.idleSeconds, external.tickingIdlePreciseMs,
            external.tickingIdlePreciseMs * 60.0 / options.idleSeconds, external.tickingIdleWakeups);
        std::printf(
            "  threads that ended in the idle window (each counted as one wake-up): planet %d, minimal %d,\n"
            "  timer floor %d\n",
            p.idleThreadsEnded, m.idleThreadsEnded, external.tickingIdleThreadsEnded);
        if (external.unhideError.empty())
            std::printf("  \"unhide\" request to taken, ms, one by one: %s\n",
                        list(external.unhideMs, 1).c_str());
    }
    if (inProcess.error.empty()) {
        std::printf(
            "  in-process: Qt platform '%s' on %s; \"on screen\" = the wheel event or the widget's repaint\n"
            "  request, then the paint it causes, handed to the X server and the compositor; \"into image\" "
            "=\n"
            "  QWidget::render() of the same repainted area into an image, the program's own share\n",
            inProcess.platform.c_str(), info.display.c_str());
        interactionDetails("wheel step", inProcess.wheel);
        interactionDetails("repaint", inProcess.repaint);
        std::printf(
            "  screen change: from Qt's signal that the primary screen turned (to 1080x1920 and back, %zu\n"
            "  times) to the widget placed for it, max %.2f ms; the X server's part before the signal is "
            "not\n"
            "  in it (the private display has one fixed size)\n",
            inProcess.screenChangeMs.size(),
            inProcess.screenChangeMs.empty()
                ? 0.0
                : *std::max_element(inProcess.screenChangeMs.begin(), inProcess.screenChangeMs.end()));
        std::printf(
            "  repaint floor: a bare Qt window painting the same picture at the same place with drawImage,\n"
            "  on screen, median of %zu: %.3f ms (min %.3f, p90 %.3f)\n",
            inProcess.bareRepaintMs.size(), median(inProcess.bareRepaintMs), minOf(inProcess.bareRepaintMs),
            percentile(inProcess.bareRepaintMs, 0.9));
    }
    std::printf("  load average (1, 5, 15 min) at start %s, at end %s, on %ld cores\n",
                info.loadBefore.c_str(), info.loadAfter.c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);
}

}  // namespace veyra::bench
