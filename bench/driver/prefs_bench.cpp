#include "driver/prefs_bench.h"

#include <malloc.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/program.h"
#include "driver/proc_stats.h"
#include "driver/program_in_process.h"
#include "driver/stats.h"
#include "menu/context_menu.h"
#include "prefs/prefs_window.h"

namespace veyra::bench {
namespace {

PrefsWindow *shownPrefsWindow() {
    return runningProgram() ? runningProgram()->prefsWindow() : nullptr;
}
ContextMenu &menu() {
    return requireProgram().menu();
}
PrefsWindow &loadPrefs() {
    return requireProgram().loadPreferences();
}

constexpr double kOpenGoalMs = 150.0;
constexpr long kCyclesGrowthGoalKiB = 1024;
// Bytes handed out by malloc and not freed, in every arena and in blocks of their own.
long heapInUseKiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}
constexpr double kSaveGoalMs = 50.0;
constexpr int kWarmUp = 3;
constexpr int kOpenTimeoutMs = 10000;
// Each open and close builds and destroys a window of a few hundred controls; fewer repetitions than
// of a wheel step say as much.
constexpr int kMostOpens = 30;

// Notices the first paint of the preferences window, whichever object it is by then: the window may
// be built only by the click being timed.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched && watched == shownPrefsWindow()) m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

// The menu item clicked, then the event loop run until the window's first frame has been painted and
// flushed: the paint and the flush to the X server happen in the same pass of the loop, so the pass
// that painted returns only once the frame is handed over. Returns the milliseconds, or a negative
// number when no frame came.
double openFromMenu() {
    FirstPaintWatch watch;
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] { timedOut = true; });
    guard.start(kOpenTimeoutMs);
    QElapsedTimer timer;
    timer.start();
    menu().preferencesItem->trigger();
    while (!watch.painted() && !timedOut) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
    return watch.painted() ? ms : -1.0;
}

void closeWindow() {
    if (PrefsWindow *window = shownPrefsWindow()) window->onCloseClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void measureOpen(int iterations, PrefsFigures &figures) {
    closeWindow();
    const int opens = std::min(iterations, kMostOpens);
    for (int i = -kWarmUp; i < opens; ++i) {
        // Built hidden beforehand, so that the click only shows it.
        loadPrefs();
        QCoreApplication::processEvents();
        const double loaded = openFromMenu();
        closeWindow();
        // Built by the click itself, as after a Close.
        const double built = openFromMenu();
        closeWindow();
        if (built < 0 || loaded < 0) {
            figures.error = "the preferences window painted nothing within 10 s of the menu click";
            return;
        }
        if (i == -kWarmUp) figures.firstOpenMs = loaded;
        if (i < 0) continue;
        figures.openBuiltMs.push_back(built);
        figures.openLoadedMs.push_back(loaded);
    }
}

void measureSave(int iterations, PrefsFigures &figures) {
    loadPrefs();
    PrefsWindow *window = shownPrefsWindow();
    auto *size = window ? window->control<QSlider>(prefs::Ctl::sliGaugeSize) : nullptr;
    if (!size) {
        figures.error = "the preferences window did not load";
        return;
    }
    for (int i = -kWarmUp; i < iterations; ++i) {
        size->setValue(i % 2 ? 40 : 41);
        QElapsedTimer timer;
        timer.start();
        window->onSaveClicked();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
        QCoreApplication::processEvents();
        if (i >= 0) figures.saveMs.push_back(ms);
    }
}

void printRow(const char *what, const std::vector<double> &ms, double goalMs) {
    const double mid = median(ms);
    std::printf("  %s, median of %zu: %.1f ms (min %.1f, p90 %.1f; goal under %.0f ms: %s)\n", what,
                ms.size(), mid, ms.empty() ? 0.0 : *std::min_element(ms.begin(), ms.end()),
                percentile(ms, 0.9), goalMs, mid < goalMs ? "met" : "NOT MET");
}

}  // namespace

PrefsMemoryFigures measurePrefsMemory(int cycles) {
    PrefsMemoryFigures figures;
    startProgram();
    closeWindow();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (openFromMenu() < 0) {
            figures.error = "the preferences window painted nothing within 10 s of the menu click";
            break;
        }
        closeWindow();
        if (cycle != 1 && cycle != cycles) continue;
        const std::optional<long> resident = residentKiB(getpid());
        if (!resident) {
            figures.error = "/proc/self/status has no VmRSS";
            break;
        }
        (cycle == 1 ? figures.residentAfterFirstKiB : figures.residentAfterLastKiB) = *resident;
        (cycle == 1 ? figures.heapAfterFirstKiB : figures.heapAfterLastKiB) = heapInUseKiB();
        figures.cycles = cycle;
    }
    stopProgram();
    return figures;
}

void printPrefsMemoryFigures(const PrefsMemoryFigures &figures) {
    if (!figures.error.empty()) {
        std::printf("  preferences open/Close cycles: not measured (%s)\n", figures.error.c_str());
        return;
    }
    const long growth = figures.residentAfterLastKiB - figures.residentAfterFirstKiB;
    std::printf(
        "  Resident memory after %d preferences open/Close cycles against after 1: %+ld KiB (%ld -> %ld KiB; "
        "goal under %ld KiB: %s)\n",
        figures.cycles, growth, figures.residentAfterFirstKiB, figures.residentAfterLastKiB,
        kCyclesGrowthGoalKiB, growth < kCyclesGrowthGoalKiB ? "met" : "NOT MET");
    std::printf("    bytes allocated and not freed over the same cycles: %+ld KiB (%ld -> %ld KiB)\n",
                figures.heapAfterLastKiB - figures.heapAfterFirstKiB, figures.heapAfterFirstKiB,
                figures.heapAfterLastKiB);
}

PrefsFigures measurePrefs(int iterations) {
    PrefsFigures figures;
    startProgram();
    measureOpen(iterations, figures);
    if (figures.error.empty()) measureSave(iterations, figures);
    stopProgram();
    return figures;
}

void printPrefsFigures(const PrefsFigures &figures) {
    if (!figures.error.empty()) {
        std::printf("  preferences window: not measured (%s)\n", figures.error.c_str());
        return;
    }
    std::printf("  Preferences from the menu to its first frame, the first time in this process: %.1f ms\n",
                figures.firstOpenMs);
    printRow("Preferences from the menu to its first frame, window built hidden beforehand",
             figures.openLoadedMs, kOpenGoalMs);
    printRow("Preferences from the menu to its first frame, window built by the click", figures.openBuiltMs,
             kOpenGoalMs);
    printRow("Save in the preferences window", figures.saveMs, kSaveGoalMs);
}

}  // namespace veyra::bench
