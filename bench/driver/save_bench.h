#pragma once
// Save in the preferences window, measured in-process: copying every control, the autostart entry,
// the one write of the settings file and applying the settings to the widget.
#include <string>
#include <vector>

namespace veyra::bench {

struct SaveFigures {
    std::vector<double> saveMs;
    std::string error;
};

// Needs a QApplication. Starts the program in this process, loads the preferences window and saves
// it `iterations` times, with a changed control each time.
SaveFigures measureSave(int iterations);

// Prints the median beside its goal.
void printSaveFigures(const SaveFigures &figures);

}  // namespace veyra::bench
