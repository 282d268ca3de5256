#pragma once
// The first text the program shows, each in a process of its own, so that it really is the first: the
// right-click menu, a tooltip, the about overlay and the preferences window, timed from the input to
// their first painted frame. Nothing of the program looks a font up before, so the first of them pays
// for reading the installed fonts; with a desktop's few thousand faces that is the figure to watch.
#include <string>
#include <vector>

#include "driver/bench_environment.h"
#include "driver/font_sets.h"

namespace veyra::bench {

struct FirstTextFigures {
    std::string what;        // "right-click to the menu", ...
    std::string kind;        // the --first-text argument
    std::vector<double> ms;  // one per process
    std::string error;
};

// The kinds, in the order they are measured and printed.
std::vector<std::string> firstTextKinds();

// Starts `runs` copies of this program for each kind, under the given fonts on the display, each
// measuring one first showing (runFirstText) and printing it.
std::vector<FirstTextFigures> measureFirstTexts(int runs, const BenchEnvironment &env,
                                                const std::string &display, const FontSet &fonts);

// The child's side: starts the program in this process (on the display its environment names), waits
// for the planet's first frame, gives the input and prints the milliseconds to its first frame on
// stdout. Returns the exit status.
int runFirstText(const std::string &kind, int argc, char **argv);

}  // namespace veyra::bench
