#include "app/startup.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

#include "app/background_timers.h"
#include "app/command_line.h"
#include "app/lifecycle.h"
#include "app/placement.h"
#include "app/program.h"
#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/runtime/runtime.h"
#include "prefs/prefs_window.h"
#include "settings/program_state.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra {
namespace {

QString &storedCommandLine() {
    static QString text;
    return text;
}

}  // namespace

void setCommandLine(const QString &text) {
    storedCommandLine() = text;
}

void loadPictures() {
    trappedVoid(procedures::modMain::addImagesToImageList, [] {
        rt::ImageList &images = rt::Runtime::instance().imageList();
        images.setCacheFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                              QStringLiteral("/Veyra"));
        // Both are checked now, so a missing picture is reported at start as before; the pixels are
        // read when first drawn (the about picture perhaps never), the planet's from the cache of the
        // last run's size when it still matches the PNG.
        images.addImage(QStringLiteral("about"), programFile(QStringLiteral("resources/images/about.png")));
        rt::ImageOptions planet;
        planet.largestSide = PlanetWidget::largestPictureSide(qApp->devicePixelRatio());
        planet.keepOnDisk = true;
        images.addImage(QStringLiteral("planet"), programFile(QStringLiteral("resources/images/Veyra.png")),
                        planet);
    });
}

void handleUnhideMode(const QString &commandLine) {
    if (commandLine != QLatin1String("unhide")) return;
    settings().setUnhideValue(QStringLiteral("true"));
    VEYRA_STEP(procedures::modMain::handleUnhideMode,
               writeSetting(FileKey::unhide, settings().unhideValue()));
    VEYRA_STEP(procedures::modMain::handleUnhideMode, closeWidget());
    endProgram();
}

void configureTimers(Program &program) {
    VEYRA_STEP(procedures::modMain::configureTimers, program.timers().start());
}

void runMainRoutine() {
    trappedVoid(procedures::modMain::main_routine, [] {
        dialogs::showErrorsAsMessageBoxes();
        const QString commandLine = storedCommandLine();
        Program &program = startNewProgram();
        initialiseGlobalVars();
        loadPictures();
        findOrCreateSettingsFile();
        readSettingsFile(settings().location().section, settings().location().file);
        program.window().createWindows();
        program.window().showAtSavedPosition();
        determineScreenDimensions();
        adjustMainControls(program);
        // Put on its level once more now that it shows, as the window has always been at start.
        applyWindowLevel(program);
        placeForOrientation(program);
        handleUnhideMode(commandLine);
        if (endRequested()) return;
        if (settings().firstTimeRun()) program.openPreferences();
        checkFirstTime();
        configureTimers(program);
        // The preferences window is built when it is first shown; of its loading, only the stored shade
        // is seen from outside.
        if (!program.prefsWindow()) storeStartupTheme();
        rt::Runtime &runtime = rt::Runtime::instance();
        if (!runtime.messageLoopRunning()) runtime.runMessageLoop();
    });
}

int runProgram(int argc, char **argv) {
    // Copied before Qt takes its own options out of argv.
    const QString typed = typedCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veyra"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Exactly one argument "unhide" is the hand-over; anything else starts normally.
    setCommandLine(typed);
    runMainRoutine();
    return 0;
}

}  // namespace veyra
