#pragma once
// The preferences window, measured in-process: how long it takes to open from the menu until its first
// frame is handed to the X server, and what Save costs (copying every control, the autostart entry, the
// one write of the settings file and applying the settings to the widget).
#include <string>
#include <vector>

namespace veyra::bench {

struct PrefsFigures {
    // The first open after a start: the start loads the window hidden, so the click only places and
    // shows it.
    std::vector<double> openLoadedMs;
    // The first of those in the process, which alone pays for what Qt sets up on a first paint of its
    // kind (fonts, styles); not part of the median.
    double firstOpenMs = -1;
    // Every later open: Close destroyed the window, so the click builds it anew.
    std::vector<double> openBuiltMs;
    std::vector<double> saveMs;
    std::string error;
};

// Needs a QApplication. Starts the program in this process, opens the window from the menu and closes
// it up to 30 times each way, then saves it `iterations` times with a changed control each time.
PrefsFigures measurePrefs(int iterations);

// Prints the medians beside their goals.
void printPrefsFigures(const PrefsFigures &figures);

// What opening and closing the window over and over keeps: this process's resident memory and the
// bytes its allocator has handed out and not had back, after the first open/Close and after the last.
struct PrefsMemoryFigures {
    int cycles = 0;
    long residentAfterFirstKiB = 0;
    long residentAfterLastKiB = 0;
    long heapAfterFirstKiB = 0;
    long heapAfterLastKiB = 0;
    std::string error;
};

// Needs a QApplication. Starts the program in this process and opens the window from the menu (each
// time until its first frame is painted) and closes it with Close, `cycles` times.
PrefsMemoryFigures measurePrefsMemory(int cycles);

void printPrefsMemoryFigures(const PrefsMemoryFigures &figures);

}  // namespace veyra::bench
