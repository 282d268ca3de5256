/*
 * Prints the collected figures as a fixed-width table on stdout, one row per measure with the
 * planet's and the minimal program's values, their ratio, the goal and a met/NOT MET verdict, then
 * a free-text Details section. printReport drives it: the start-up, memory, idle and unhide rows
 * appear only when the planet's external run has no error, the wheel, repaint and screen-change
 * rows only when the in-process run has none, and the paint counts in every case. Most verdicts
 * compare a median against one of the goal constants below.
 */
#include "driver/report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "driver/stats.h"

namespace veyra::bench {
namespace {

// The planet's median start-up may be at most 0.6 of the minimal program's.
constexpr double kStartupRatioGoal = 0.6;
// The planet's median peak resident memory may be at most 0.95 of the minimal program's.
constexpr double kMemoryRatioGoal = 0.95;
// An absolute goal on the planet alone; the minimal program's figure is shown beside it only.
constexpr double kPrivateDirtyGoalMiB = 3.2;
// Idle: no more than 2 ms of CPU a minute, or the minimal program's own figure where that is higher;
// no wake-ups at all; a hand-over within 100 ms.
constexpr double kIdleCpuGoalMsPerMinute = 2;
// Median from the "unhide" request to its being taken.
constexpr double kUnhideGoalMs = 100;
// Median from the screen signal to the widget placed.
constexpr double kScreenChangeGoalMs = 100;
// The same 1 ms is used for both the on-screen and the into-image goal of a wheel step.
constexpr double kWheelStepGoalMs = 1.0;
// A repaint on screen costs no more than 5 % over the bare window's in the same run.
constexpr double kRepaintOverBareGoal = 1.05;
// Into-image goal of a repaint; its on-screen goal is relative to the bare window's.
constexpr double kRepaintOwnGoalMs = 0.15;
// Applies only to first-text figures of the kind "menu".
constexpr double kFirstMenuGoalMs = 100;
// One paint of the planet per change, and none for a Save that changes nothing.
constexpr int kPaintsPerNotchGoal = 1;

// snprintf truncates to 63 characters instead of overflowing the buffer.
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

const char *verdict(bool met) {
    return met ? "met" : "NOT MET";
}

// Widths: measure 76 left-aligned, planet and minimal 10 right-aligned, ratio 6, goal 20
// left-aligned; longer text is not cut but pushes the later columns right.
void row(const std::string &what, const std::string &planet, const std::string &minimal,
         const std::string &ratio, const std::string &goal, const std::string &result) {
    std::printf("%-76s %10s %10s %6s %-20s %s\n", what.c_str(), planet.c_str(), minimal.c_str(),
                ratio.c_str(), goal.c_str(), result.c_str());
}

// A minimal figure of 0 or less gives ratio 0 and NOT MET, so a missing comparison never passes;
// 300 ms against 600 ms gives 0.50, met for a goal of 0.6.
void ratioRow(const std::string &what, double planet, double minimal, int decimals, double goal) {
    const double ratio = minimal > 0 ? planet / minimal : 0;
    row(what, fixed(planet, decimals), fixed(minimal, decimals), fixed(ratio, 2),
        "ratio <= " + fixed(goal, 2), verdict(minimal > 0 && ratio <= goal));
}

// 0 for an empty series.
double minOf(const std::vector<double> &v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// Values joined by single blanks: {12.34, 15} with one decimal gives "12.3 15.0".
std::string list(const std::vector<double> &values, int decimals = 0) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += ' ';
        text += fixed(v, decimals);
    }
    return text;
}

// Two rows: the on-screen median against goalMs and the into-image median against ownGoalMs;
// goalText only changes the printed goal, the verdict still compares with goalMs.
void interactionRows(const std::string &what, const InteractionFigures &f, int decimals, double goalMs,
                     double ownGoalMs, const std::string &goalText = std::string()) {
    const std::string runs = " (median of " + std::to_string(f.onScreenMs.size()) + ")";
    row(what + ", on screen, ms" + runs, fixed(median(f.onScreenMs), decimals), "", "",
        goalText.empty() ? "<= " + fixed(goalMs, 2) + " ms" : goalText,
        verdict(median(f.onScreenMs) <= goalMs));
    row(what + ", into image, ms" + runs, fixed(median(f.intoImageMs), decimals), "", "",
        "<= " + fixed(ownGoalMs, 2) + " ms", verdict(median(f.intoImageMs) <= ownGoalMs));
}

// The helper-thread line appears only when at least one rescale happened.
void interactionDetails(const char *what, const InteractionFigures &f) {
    std::printf(
        "  %s ms: on screen min %.3f p90 %.3f, into image min %.3f p90 %.3f; rescaled %d of %zu times\n",
        what, minOf(f.onScreenMs), percentile(f.onScreenMs, 0.9), minOf(f.intoImageMs),
        percentile(f.intoImageMs, 0.9), f.rescales, f.onScreenMs.size());
    std::printf("  %s, CPU of this process (all threads), median ms: on screen %.3f, into image %.3f\n", what,
                median(f.onScreenCpuMs), median(f.intoImageCpuMs));
    if (f.rescales > 0)
        std::printf("  %s: the band helper thread scaled %d bands of rows in the %d rescales on screen\n",
                    what, f.helperBands, f.rescales);
}

// Only the planet's error is checked, and one failed row then stands for the set's three rows; KiB
// become MiB by dividing by 1024.
void startupRows(const Options &options, const FontSetFigures &set) {
    const ProgramFigures &p = set.planet;
    const ProgramFigures &m = set.minimal;
    const std::string fonts = ", " + set.fonts.label + " (" + std::to_string(set.fonts.faces) + " faces)";
    if (!p.error.empty()) {
        row("start-up and memory" + fonts, "failed", "failed", "", "", p.error);
        return;
    }
    ratioRow("start-up to first frame, ms (median of " + std::to_string(options.runs) + ")" + fonts,
             median(p.startupMs), median(m.startupMs), 1, kStartupRatioGoal);
    ratioRow("peak resident memory VmHWM, MiB (median)" + fonts, median(p.peakKiB) / 1024,
             median(m.peakKiB) / 1024, 1, kMemoryRatioGoal);
    const double dirtyMiB = median(p.privateDirtyKiB) / 1024;
    row("private dirty memory (smaps_rollup), MiB (median)" + fonts, fixed(dirtyMiB, 1),
        fixed(median(m.privateDirtyKiB) / 1024, 1), "", "planet <= " + fixed(kPrivateDirtyGoalMiB, 1),
        verdict(dirtyMiB <= kPrivateDirtyGoalMiB));
}

// Only first texts of kind "menu" get a goal and a verdict; the rest print their median alone.
// Every label carries the face count of the font set passed in.
void firstTextRows(const std::vector<FirstTextFigures> &firstTexts, const FontSet &fonts) {
    for (const FirstTextFigures &f : firstTexts) {
        const std::string what = f.what + ", ms (median of " + std::to_string(f.ms.size()) + ", " +
                                 std::to_string(fonts.faces) + " faces)";
        if (!f.error.empty()) {
            row(what, "failed", "", "", "", f.error);
        } else if (f.kind == "menu") {
            row(what, fixed(median(f.ms), 1), "", "", "<= " + fixed(kFirstMenuGoalMs, 0) + " ms",
                verdict(median(f.ms) <= kFirstMenuGoalMs));
        } else {
            row(what, fixed(median(f.ms), 1), "", "", "", "");
        }
    }
}

// Per notch = draws / notches: 10 notches and 12 draws give 1.20, NOT MET. With no notches the
// figure is taken as 0. The Save rows need exactly zero draws and zero signals; measures and
// window paints appear only in the details.
void paintCountRows(const PaintCounts &c) {
    if (!c.error.empty()) {
        row("planet paints per change", "failed", "", "", "", c.error);
        return;
    }
    const double perNotch = c.notches > 0 ? static_cast<double>(c.notchDraws) / c.notches : 0;
    row("planet paints per Ctrl+wheel notch", fixed(perNotch, 2), "", "",
        "<= " + std::to_string(kPaintsPerNotchGoal), verdict(perNotch <= kPaintsPerNotchGoal));
    row("planet paints in a Save with nothing new", std::to_string(c.saveDraws), "", "", "0",
        verdict(c.saveDraws == 0));
    row("zoomChanged + levelSet sent by a Save with nothing new",
        std::to_string(c.saveZoomSignals + c.saveLevelSignals), "", "", "0",
        verdict(c.saveZoomSignals + c.saveLevelSignals == 0));
}

}  // namespace

// The first three fields of /proc/loadavg, the 1, 5 and 15 minute averages; an unreadable file
// leaves them empty.
std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string a, b, c;
    file >> a >> b >> c;
    return a + " " + b + " " + c;
}

void printReport(const Options &options, const RunInfo &info, const ExternalFigures &external,
                 const std::vector<FirstTextFigures> &firstTexts, const InProcessFigures &inProcess,
                 const PaintCounts &paints) {
    const ProgramFigures &p = external.planet;
    const ProgramFigures &m = external.minimal;
    std::printf("\nVeyra benchmark: planet against a minimal Qt program showing the same picture\n");
    std::printf("(private Xvfb %s with Composite and xcompmgr; picture at %s in a 1200x1200 window)\n",
                info.display.c_str(), info.gaugeRect.c_str());
    for (const FontSetFigures &set : external.fontSets)
        std::printf("fonts: %s, %d faces%s%s\n", set.fonts.label.c_str(), set.fonts.faces,
                    set.fonts.error.empty() ? "" : ": ", set.fonts.error.c_str());
    std::printf("\n");
    row("measure", "planet", "minimal", "ratio", "goal", "result");
    row(std::string(76, '-'), std::string(10, '-'), std::string(10, '-'), std::string(6, '-'),
        std::string(20, '-'), "-------");
    if (p.error.empty()) {
        for (const FontSetFigures &set : external.fontSets) startupRows(options, set);
        // The 2 ms a minute goal is scaled to the idle window but never set below the minimal
        // program's own use: over 30 s it is 1.0 ms, or 1.4 ms if the minimal program used 1.4.
        const double idleGoalMs =
            std::max(kIdleCpuGoalMsPerMinute * options.idleSeconds / 60.0, m.idlePreciseMs);
        row("CPU while idle " + std::to_string(options.idleSeconds) + " s, ms (process CPU clock)",
            fixed(p.idlePreciseMs, 1), fixed(m.idlePreciseMs, 1), "", "planet <= " + fixed(idleGoalMs, 1),
            verdict(p.idlePreciseMs <= idleGoalMs));
        // Any wake-up at all fails this row.
        row("wake-ups while idle " + std::to_string(options.idleSeconds) + " s (voluntary switches)",
            std::to_string(p.idleWakeups), std::to_string(m.idleWakeups), "", "planet 0",
            verdict(p.idleWakeups == 0));
        if (external.unhideError.empty())
            row("\"unhide\" request to taken, ms (median of " + std::to_string(external.unhideMs.size()) +
                    ")",
                fixed(median(external.unhideMs), 1), "", "", "<= " + fixed(kUnhideGoalMs, 0) + " ms",
                verdict(median(external.unhideMs) <= kUnhideGoalMs));
        else
            row("\"unhide\" request to taken", "failed", "", "", "", external.unhideError);
        // First-text rows need at least one font set, whose face count labels them.
        if (!external.fontSets.empty()) firstTextRows(firstTexts, external.fontSets.front().fonts);
    } else {
        row("start-up, memory, idle CPU", "failed", "failed", "", "", p.error);
    }
    if (inProcess.error.empty()) {
        interactionRows("Ctrl+wheel step at 120 %", inProcess.wheel, 2, kWheelStepGoalMs, kWheelStepGoalMs);
        const double bareMs = median(inProcess.bareRepaintMs);
        // The repaint's on-screen goal follows the bare window of the same run: a bare median of
        // 0.200 ms gives a goal of 0.210 ms.
        interactionRows(
            "repaint at unchanged zoom", inProcess.repaint, 3, bareMs * kRepaintOverBareGoal,
            kRepaintOwnGoalMs,
            "<= " + fixed(kRepaintOverBareGoal, 2) + "x bare " + fixed(bareMs * kRepaintOverBareGoal, 3));
        // An empty series means the widget was never placed.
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
    // Paint counts print whatever happened to the external and in-process runs.
    paintCountRows(paints);

    // Details are printed only for the sections that succeeded above.
    std::printf("\nDetails\n");
    if (p.error.empty()) {
        for (const FontSetFigures &set : external.fontSets)
            if (set.planet.error.empty())
                std::printf("  start-up ms with %s, run by run: planet %s; minimal %s\n",
                            set.fonts.label.c_str(), list(set.planet.startupMs).c_str(),
                            list(set.minimal.startupMs).c_str());
        std::printf(
            "  CPU time used up to the first frame, median ms: planet %.1f, minimal %.1f, ratio %.2f\n",
            median(p.startupCpuMs), median(m.startupCpuMs),
            median(m.startupCpuMs) > 0 ? median(p.startupCpuMs) / median(m.startupCpuMs) : 0.0);
        for (const FontSetFigures &set : external.fontSets) {
            if (!set.planet.error.empty()) continue;
            std::printf("  peak resident KiB with %s, run by run: planet %s; minimal %s\n",
                        set.fonts.label.c_str(), list(set.planet.peakKiB).c_str(),
                        list(set.minimal.peakKiB).c_str());
            std::printf("  private dirty KiB with %s, run by run: planet %s; minimal %s\n",
                        set.fonts.label.c_str(), list(set.planet.privateDirtyKiB).c_str(),
                        list(set.minimal.privateDirtyKiB).c_str());
        }
        for (const FirstTextFigures &f : firstTexts)
            if (f.error.empty())
                std::printf("  %s, ms, process by process: %s\n", f.what.c_str(), list(f.ms, 1).c_str());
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
        // The largest screen-change time, or 0 when none was recorded.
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
    if (paints.error.empty())
        std::printf(
            "  planet paints: %d Ctrl+wheel notches ran its paint handler %d times to draw and %d times to\n"
            "  measure where it would draw, in %d paints of the window; a Save with nothing new ran it %d\n"
            "  times to draw and %d to measure, in %d paints of the window, and sent zoomChanged %d and\n"
            "  levelSet %d times\n",
            paints.notches, paints.notchDraws, paints.notchMeasures, paints.notchWindowPaints,
            paints.saveDraws, paints.saveMeasures, paints.saveWindowPaints, paints.saveZoomSignals,
            paints.saveLevelSignals);
    // sysconf gives the number of cores online as a long, matching %ld.
    std::printf("  load average (1, 5, 15 min) at start %s, at end %s, on %ld cores\n",
                info.loadBefore.c_str(), info.loadAfter.c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    // Flushed so the whole report is out before the caller goes on, also when stdout is a fully
    // buffered pipe.
    std::fflush(stdout);
}

}  // namespace veyra::bench
