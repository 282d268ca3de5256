#pragma once
// The one table the benchmark prints: every figure beside its goal, and whether the goal is met.
#include <string>
#include <vector>

#include "driver/external_bench.h"
#include "driver/first_text_bench.h"
#include "driver/in_process_bench.h"
#include "driver/options.h"
#include "driver/paint_count_bench.h"

namespace veyra::bench {

struct RunInfo {
    std::string display;
    std::string gaugeRect;
    std::string loadBefore;  // /proc/loadavg when the run began and when it ended: the figures are
    std::string loadAfter;   // wall-clock times and suffer on a busy machine
};

// The first three fields of /proc/loadavg.
std::string loadAverage();

void printReport(const Options &options, const RunInfo &info, const ExternalFigures &external,
                 const std::vector<FirstTextFigures> &firstTexts, const InProcessFigures &inProcess,
                 const PaintCounts &paints);

}  // namespace veyra::bench
