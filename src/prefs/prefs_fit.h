#pragma once
// Captions that fit in any font: the window is laid out in twips for a small font, and a wider face or a
// larger size would cut captions or run them under the controls beside them. The layout grows with the
// font; within it each caption keeps its place where its text fits, otherwise takes the room free to its
// right, then wraps (a label) in the room free below it, and only then is drawn in a smaller size until
// it fits.
class QWidget;

namespace veyra {

// Lays the window out at the given growth and fits every
// label, check box, button and tab caption to its room in the fonts they have now. Run after the window is
// laid out and after every change of its font.
void growAndFitCaptions(QWidget &window, double growth);

// The twips a frame grew by to give a long note in it the room its text needs.
int roomGivenBelow(const QWidget &frame);

}  // namespace veyra
