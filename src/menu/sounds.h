#pragma once
#include <QString>

namespace veyra {

// Plays a sound of the program's sounds folder ("lock.wav") when sounds are on and the file exists;
// the action that asked goes on at once.
void playSound(const QString &fileName);

}  // namespace veyra
