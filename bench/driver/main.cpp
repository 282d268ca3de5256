// veyra-bench: measures the planet program against a minimal Qt program that shows the same picture in
// the same kind of window, on a private X display, and prints one table of figures beside their goals.
// It is a benchmark: it exits 0 when a goal is missed, and non-zero only when it could not measure.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "driver/bench_environment.h"
#include "driver/external_bench.h"
#include "driver/first_text_bench.h"
#include "driver/font_sets.h"
#include "driver/in_process_bench.h"
#include "driver/options.h"
#include "driver/paint_count_bench.h"
#include "driver/prefs_bench.h"
#include "driver/private_display.h"
#include "driver/report.h"

using namespace veyra::bench;

namespace {
// Open/Close cycles of the preferences window whose kept memory is measured.
constexpr int kPrefsMemoryCycles = 100;
}  // namespace

int main(int argc, char **argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) return 2;
    if (!options->firstText.empty()) return runFirstText(options->firstText, argc, argv);
    // The measured programs sit beside the driver, with the program folder they read.
    const std::filesystem::path binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const MeasuredProgram planet{"planet", {(binDir / "planet").string()}};
    const std::string rect = pictureRectArgument(BenchEnvironment::kGaugeSizePercent);
    const MeasuredProgram minimal{"minimal", {(binDir / "veyra-bench-minimal").string(), "--rect", rect}};
    const MeasuredProgram ticking{
        "minimal-ticking",
        {(binDir / "veyra-bench-minimal").string(), "--rect", rect, "--ticks", idleTimerIntervals()}};

    const std::string loadBefore = loadAverage();
    try {
        BenchEnvironment env(options->keepFiles);
        PrivateDisplay display(env.logDir(), env.baseEnv());
        std::fprintf(stderr, "private display %s, files in %s\n", display.name().c_str(), env.root().c_str());
        // The system's fonts first: the goals are for a desktop's; the small set shows what the
        // number of faces costs.
        const std::vector<FontSet> fontSets{systemFontSet(), smallFontSet(env.fontsDir())};

        std::fprintf(stderr, "in-process wheel steps and repaints follow the idle window\n");
        const ExternalFigures external =
            measureExternally(*options, env, display.name(), fontSets, planet, minimal, ticking);
        std::vector<FirstTextFigures> firstTexts;
        if (!options->inProcessOnly && fontSets.front().error.empty())
            firstTexts = measureFirstTexts(options->runs, env, display.name(), fontSets.front());

        // The in-process part shows its window on the same display; Qt reads these when it starts.
        env.applyToSelf(display.name());
        int qtArgc = 1;
        char *qtArgv[] = {argv[0], nullptr};
        InProcessFigures inProcess;
        PaintCounts paints;
        PrefsFigures prefs;
        PrefsMemoryFigures prefsMemory;
        {
            QApplication app(qtArgc, qtArgv);
            QApplication::setQuitOnLastWindowClosed(false);
            if (!options->prefsMemoryOnly) {
                inProcess = measureInProcess(options->iterations);
                paints = countPaints();
                prefs = measurePrefs(options->iterations);
            }
            prefsMemory = measurePrefsMemory(kPrefsMemoryCycles);
        }
        std::fprintf(stderr, "in-process measurements done\n");
        if (options->prefsMemoryOnly) {
            std::printf("veyra-bench on %s, load average %s before and %s after\n", display.name().c_str(),
                        loadBefore.c_str(), loadAverage().c_str());
        } else {
            printReport(*options, RunInfo{display.name(), rect, loadBefore, loadAverage()}, external,
                        firstTexts, inProcess, paints);
            printPrefsFigures(prefs);
        }
        printPrefsMemoryFigures(prefsMemory);
        if (options->keepFiles) std::printf("  logs and folders kept in %s\n", env.root().c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "veyra-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
