#pragma once
#include <QString>

namespace veyra {

// Plays a sound of the program's sounds folder ("lock.wav") when sounds are on and the file exists;
// the action that asked goes on at once.
void playSound(const QString &fileName);

// The same rules for a sound file given by its full path: nothing when sounds are off or the file is
// missing.
void playSoundFile(const QString &path);

}  // namespace veyra
