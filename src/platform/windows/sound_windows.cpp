/*
 * Plays sound files asynchronously through PlaySound, unless a replacement player has been set;
 * soundPlayer returns that replacement instead.
 */
#include <windows.h>

#include "platform/sound.h"

namespace veyra::platform {
namespace {

class WindowsPlayer final : public SoundPlayer {
public:
    bool playAsync(const QString &path) override {
        return PlaySoundW(reinterpret_cast<LPCWSTR>(path.utf16()), nullptr, SND_FILENAME | SND_ASYNC) !=
               FALSE;
    }
};

SoundPlayer *&current() {
    static SoundPlayer *player = nullptr;
    return player;
}

}  // namespace

SoundPlayer &soundPlayer() {
    static WindowsPlayer player;
    // Setting a null replacement brings back the Windows player; the replacement is only pointed
    // to, never owned.
    return current() ? *current() : player;
}

void setSoundPlayer(SoundPlayer *replacement) {
    current() = replacement;
}

}  // namespace veyra::platform
