#pragma once
// Playing a short sound file without waiting for it to finish.
#include <QString>

namespace veyra::platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the file and returns at once; false when it could not be started.
    virtual bool playAsync(const QString &path) = 0;
};

SoundPlayer &soundPlayer();
// Replaces the player (tests record what would have played); nullptr restores the real one.
void setSoundPlayer(SoundPlayer *replacement);

}  // namespace veyra::platform
