#pragma once
// The measurements taken from outside: the program and the baseline are started as separate processes
// on the private display and timed to their first painted frame, their peak memory and their CPU time
// while idle.
#include <string>
#include <vector>

#include "driver/bench_environment.h"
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
    std::string error;                    // empty when every measurement worked
};

struct ExternalFigures {
    ProgramFigures planet;
    ProgramFigures minimal;
    // The minimal program with empty timers at the intervals of those the program runs while idle,
    // measured over the same idle window: the floor of the idle figure.
    double tickingIdlePreciseMs = -1;
    std::string tickingIntervals;
};

ExternalFigures measureExternally(const Options &options, const BenchEnvironment &env,
                                  const std::string &display, const MeasuredProgram &planet,
                                  const MeasuredProgram &minimal, const MeasuredProgram &ticking);

// The intervals of the timers the program runs while it sits idle, as the baseline's --ticks argument.
std::string idleTimerIntervals();

// The baseline's --rect argument: where the widget paints the picture at the given size in percent.
std::string pictureRectArgument(int gaugeSizePercent);

}  // namespace veyra::bench
