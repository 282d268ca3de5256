#pragma once
// The measurements taken inside the driver itself, with the program's library linked and its start-up
// run in this process: what one Ctrl + wheel step and one plain repaint of the planet window cost.
#include <string>
#include <vector>

namespace veyra::bench {

// One interaction measured two ways: with the window's real repaint, which hands the frame to the X
// server and its compositor, and painted into an image, which is the program's own share of it.
struct InteractionFigures {
    std::vector<double> onScreenMs;      // QWidget::repaint() of the whole form on the display
    std::vector<double> intoImageMs;     // QWidget::render() of the whole form into a 1200 x 1200 image
    std::vector<double> onScreenCpuMs;   // CPU time of this process (all threads) in each on-screen one
    std::vector<double> intoImageCpuMs;  // and in each painted into an image
    int rescales = 0;                    // how many of the on-screen repetitions rescaled the picture
    int helperBands = 0;                 // bands of rows the band helper thread scaled in those
};

struct InProcessFigures {
    std::string platform;        // the Qt platform the window was shown on
    InteractionFigures wheel;    // Ctrl + one wheel notch, zoom alternating between 1.18 and 1.2
    InteractionFigures repaint;  // a repaint at an unchanged zoom
    // The same repaint in a bare Qt window: one frameless translucent window of the form's size that
    // paints the same pixels at the same place with QPainter::drawImage and nothing else, the least a
    // Qt program pays to put them on this display again.
    std::vector<double> bareRepaintMs;
    // From Qt's signal that the primary screen changed size (landscape and portrait in turn) to the
    // widget placed for the new size. The X server's own share, from the mode change to Qt's signal,
    // is not in it: the private display's screen has one fixed size.
    std::vector<double> screenChangeMs;
    std::string error;
};

// Needs a QApplication. Runs the program's start-up with its message boxes answered at once.
InProcessFigures measureInProcess(int iterations);

}  // namespace veyra::bench
