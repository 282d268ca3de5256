/*
 * Times the preferences window's Save inside this process and prints the result. measureSave
 * starts the program with an empty command line and no interactive dialogs, then loads the window.
 * It then saves repeatedly, nudging a slider before each save, and records each wall-clock time.
 * printSaveFigures reports the median of those times against a 50 ms goal.
 */
#include "driver/save_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <cstdio>

#include "app/lifecycle.h"
#include "app/startup.h"
#include "driver/stats.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"
#include "prefs/prefs_window.h"

namespace veyra::bench {
namespace {

constexpr double kGoalMs = 50.0;
constexpr int kWarmUp = 3;

}  // namespace

SaveFigures measureSave(int iterations) {
    SaveFigures figures;
    clearEndRequest();
    dialogs::setNonInteractive(true);
    setProgramEnder([] {});
    rt::Runtime::instance().setHostLoopRunning(true);
    setCommandLine(QString());
    runMainRoutine();
    PrefsWindow::load();
    PrefsWindow *window = PrefsWindow::instance();
    auto *size = window ? window->control<QSlider>(QStringLiteral("sliGaugeSize")) : nullptr;
    if (!size) {
        figures.error = "the preferences window did not load";
    } else {
        // Counting from -kWarmUp runs three extra saves that are not recorded: with 10 iterations
        // there are 13 saves and 10 figures.
        for (int i = -kWarmUp; i < iterations; ++i) {
            // The slider alternates, so each save sees a changed value: i of -3 gives 40 (since -3
            // % 2 is -1), -2 gives 41, and so on.
            size->setValue(i % 2 ? 40 : 41);
            QElapsedTimer timer;
            timer.start();
            window->onSaveClicked();
            // The time is taken before processEvents, so events posted by the save are handled
            // without counting towards the figure.
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
            QCoreApplication::processEvents();
            if (i >= 0) figures.saveMs.push_back(ms);
        }
    }
    unloadAllForms(false);
    // Objects queued with deleteLater by the unload are destroyed here, before the figures are
    // returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures;
}

void printSaveFigures(const SaveFigures &figures) {
    if (!figures.error.empty()) {
        std::printf("  Save in the preferences window: not measured (%s)\n", figures.error.c_str());
        return;
    }
    const double ms = median(figures.saveMs);
    std::printf("  Save in the preferences window, median of %zu: %.1f ms (goal under %.0f ms: %s)\n",
                figures.saveMs.size(), ms, kGoalMs, ms < kGoalMs ? "met" : "missed");
}

}  // namespace veyra::bench
