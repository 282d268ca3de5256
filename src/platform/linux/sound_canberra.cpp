/*
 * Plays event sounds through libcanberra behind the SoundPlayer interface. soundPlayer() returns
 * the player set by setSoundPlayer while one is set; otherwise it returns one static
 * CanberraPlayer, whose context is created on its first play and kept until it is destroyed.
 */
#include <canberra.h>

#include <QFileInfo>

#include "platform/sound.h"

namespace veyra::platform {
namespace {

class CanberraPlayer final : public SoundPlayer {
public:
    ~CanberraPlayer() override {
        if (m_context) ca_context_destroy(m_context);
    }

    bool playAsync(const QString &path) override {
        // A failed create leaves m_context null, so the next play tries to create the context
        // again.
        if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            return false;
        }
        const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
        // ca_context_play returns at once; the sound plays on libcanberra's own thread.
        return ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_MEDIA_ROLE,
                               "event", nullptr) == CA_SUCCESS;
    }

private:
    ca_context *m_context = nullptr;
};

SoundPlayer *&current() {
    static SoundPlayer *player = nullptr;
    return player;
}

}  // namespace

SoundPlayer &soundPlayer() {
    static CanberraPlayer canberra;
    return current() ? *current() : canberra;
}

// The pointer is only stored, never deleted; passing nullptr goes back to the libcanberra player.
void setSoundPlayer(SoundPlayer *replacement) {
    current() = replacement;
}

}  // namespace veyra::platform
