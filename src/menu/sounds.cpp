/*
 * Plays a named sound from resources/sounds in the program folder, but only when the enableSounds
 * setting is exactly "1" and the file exists.
 */
#include "menu/sounds.h"

#include "app/program_folder.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "platform/sound.h"

namespace veyra {

void playSound(const QString &fileName) {
    playSoundFile(programFile(QStringLiteral("resources/sounds/") + fileName));
}

void playSoundFile(const QString &path) {
    if (setting("enableSounds") != QLatin1String("1")) return;
    if (fFExists(path)) platform::soundPlayer().playAsync(path);
}

}  // namespace veyra
