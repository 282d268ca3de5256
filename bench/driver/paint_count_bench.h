#pragma once
// How often the planet is painted for one change: per Ctrl + wheel notch, and for a Save of the
// preferences whose values are all in effect already, with the widget state's signals that Save sends.
// Counts, not times: they do not move with the load of the machine.
#include <string>

namespace veyra::bench {

struct PaintCounts {
    int notches = 0;
    int notchDraws = 0;         // runs of the planet's paint handler that drew
    int notchMeasures = 0;      // runs that only worked out where it would draw
    int notchWindowPaints = 0;  // paint events of the planet's window
    int saveDraws = 0;          // the same over one Save with nothing changed
    int saveMeasures = 0;
    int saveWindowPaints = 0;
    int saveZoomSignals = 0;   // zoomChanged sent by that Save
    int saveLevelSignals = 0;  // levelSet sent by that Save
    std::string error;
};

// Needs a QApplication. Starts the program in this process and stops it again.
PaintCounts countPaints();

}  // namespace veyra::bench
