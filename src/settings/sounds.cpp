/*
 * Plays the program's sounds only when the enableSounds flag is exactly "1" and the file exists;
 * otherwise the call does nothing.
 */
#include "settings/sounds.h"

#include "platform/program_folder.h"
#include "platform/sound.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"

namespace veyra {

void playSound(const QString &fileName) {
    playSoundFile(programFile(QStringLiteral("resources/sounds/") + fileName));
}

void playSoundFile(const QString &path) {
    if (!settings().enableSounds()) return;
    if (fileExists(path)) platform::soundPlayer().playAsync(path);
}

}  // namespace veyra
