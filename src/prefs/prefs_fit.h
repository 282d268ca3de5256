#pragma once
// Captions that fit in any font: the window is laid out in twips for a small font, and a wider face or a
// larger size would cut captions or run them under the controls beside them. Each caption keeps its
// place where its text fits; otherwise it takes the room free to its right, then wraps (a label) in the
// room free below it, and only then is drawn in a smaller size until it fits.
class QWidget;

namespace veyra {

// Fits every label, check box, button and tab caption of the window to its room in the fonts they have
// now. Run after the window is laid out and after every change of its font.
void fitCaptions(QWidget &window);

}  // namespace veyra
