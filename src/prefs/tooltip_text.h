#pragma once
// The wrapping of a balloon's text: lines of at most a given width, broken at the last blank that fits.
#include <QString>

namespace veyra {

// Wraps text in place at wrapWidth characters. A width of 0 leaves the text as it is; a width below 40
// is raised to 40 and handed back. Existing CR-LF breaks stay, and each piece is wrapped on its own;
// the blank a line is broken at is dropped, and a line without a blank is cut at the width.
void formatTooltipText(QString &text, int &wrapWidth);

}  // namespace veyra
