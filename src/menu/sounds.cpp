#include "menu/sounds.h"

#include "app/program_folder.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "platform/sound.h"

namespace veyra {

void playSound(const QString &fileName) {
    if (setting("enableSounds") != QLatin1String("1")) return;
    const QString path = programFile(QStringLiteral("resources/sounds/") + fileName);
    if (fFExists(path)) platform::soundPlayer().playAsync(path);
}

}  // namespace veyra
