#pragma once
// A text box of the preferences window holds no more than the settings file gives back: an edit that
// would make its text longer is refused whole, and the box says why, rather than the text being cut
// at the next start without a word.
#include <QString>

class QLineEdit;

namespace veyra::prefs {

// True when the settings file gives value back whole. The file counts a value in the places a read
// hands back (an emoji or another character beyond the first 65536 takes two), the same count the
// box keeps to.
bool readsBackWhole(const QString &value);

// What a box says when it refuses an edit that would have given it a text of refusedLength places.
QString refusedEditMessage(qsizetype refusedLength);

// Makes box refuse such an edit with a bell and refusedEditMessage shown at the box.
void limitToReadableLength(QLineEdit *box);

}  // namespace veyra::prefs
