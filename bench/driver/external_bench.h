#pragma once
// The measurements taken from outside: the program and the baseline are started as separate processes
// on the private display and timed to their first painted frame, their peak memory and their CPU time
// while idle.
#include <string>
#include <vector>

#include "driver/bench_environment.h"
#include "driver/font_sets.h"
#include "driver/options.h"

namespace veyra::bench {

struct MeasuredProgram {
    std::string label;
    std::vector<std::string> argv;
};

struct ProgramFigures {
    std::vector<double> startupMs;        // process start to first-frame marker, one per run
    std::vector<double> startupCpuMs;     // CPU time the process had used by then: unlike the wall time,
                                          // barely moved by other load on the machine
    std::vector<double> peakKiB;          // VmHWM about a second after the first frame, one per run
    std::vector<double> privateDirtyKiB;  // Private_Dirty of smaps_rollup at the same moment
    double idleStatMs = -1;               // utime + stime over the idle window
    double idlePreciseMs = -1;            // the same from the process's CPU clock
    long long idleWakeups = -1;           // voluntary context switches of all threads over the window
    int idleThreadsEnded = 0;             // threads that ended in the window, counted once each
    std::string error;                    // empty when every measurement worked
};

// The start-ups under one set of fonts.
struct FontSetFigures {
    FontSet fonts;
    ProgramFigures planet;
    ProgramFigures minimal;
};

struct ExternalFigures {
    // Start-ups under each set of fonts, the system's first; the idle figures are taken under the
    // system's and kept in planet and minimal, which also hold the system set's start-ups.
    std::vector<FontSetFigures> fontSets;
    ProgramFigures planet;
    ProgramFigures minimal;
    // The minimal program with empty timers at the intervals of those the program runs while idle,
    // measured over the same idle window: the floor of the idle figure.
    double tickingIdlePreciseMs = -1;
    long long tickingIdleWakeups = -1;
    int tickingIdleThreadsEnded = 0;
    std::string tickingIntervals;
    // From an "unhide" request written into the settings file (by a rename, as a second copy writes it)
    // to the program taking it out again, having shown the widget; one per request.
    std::vector<double> unhideMs;
    std::string unhideError;
};

// fontSets: the system's first; the idle window runs under it.
ExternalFigures measureExternally(const Options &options, const BenchEnvironment &env,
                                  const std::string &display, const std::vector<FontSet> &fontSets,
                                  const MeasuredProgram &planet, const MeasuredProgram &minimal,
                                  const MeasuredProgram &ticking);

// The intervals at which the program would look at the screen and the settings file where neither can
// tell it of a change, and of the preferences window's position timer, as the baseline's --ticks
// argument: what polling for those changes costs a Qt program that does nothing else.
std::string idleTimerIntervals();

// The baseline's --rect argument: where the widget paints the picture at the given size in percent.
std::string pictureRectArgument(int gaugeSizePercent);

}  // namespace veyra::bench
