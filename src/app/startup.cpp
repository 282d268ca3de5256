#include "app/startup.h"

#include <QApplication>
#include <QStringList>

#include "app/command_line.h"
#include "app/error_report.h"
#include "app/frm_timer.h"
#include "app/globals.h"
#include "app/lifecycle.h"
#include "app/placement.h"
#include "app/program_folder.h"
#include "app/settings_file.h"
#include "app/settings_keys.h"
#include "app/settings_vars.h"
#include "menu/menu_form.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_timer.h"
#include "prefs/planet_prefs.h"
#include "widget/cf_main.h"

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

void addImagesToImageList() {
    trappedVoid("addImagesToImageList", modMain, [] {
        rt::ImageList &images = rt::Runtime::instance().imageList();
        images.addImage(QStringLiteral("about"), programFile(QStringLiteral("resources/images/about.png")));
        images.addImage(QStringLiteral("planet"), programFile(QStringLiteral("resources/images/Veyra.png")));
    });
}

void handleUnhideMode(const QString &commandLine) {
    if (commandLine != QLatin1String("unhide")) return;
    g().unhideValue = QStringLiteral("true");
    VEYRA_STEP("handleUnhideMode", modMain, writeSetting(QString::fromLatin1(kUnhideKey), g().unhideValue));
    VEYRA_STEP("handleUnhideMode", modMain, Form_Unload());
    endProgram();
}

void configureTimers() {
    FrmTimer *timers = nullptr;
    VEYRA_STEP("configureTimers", modMain, timers = &FrmTimer::instance());
    if (!timers) return;
    VEYRA_STEP("configureTimers", modMain, timers->rotationTimer->setEnabled(true));
    VEYRA_STEP("configureTimers", modMain, timers->settingsTimer->setEnabled(true));
}

void main_routine() {
    trappedVoid("main_routine", modMain, [] {
        const QString commandLine = storedCommandLine();
        initialiseGlobalVars();
        addImagesToImageList();
        getToolSettingsFile();
        readSettingsFile(g().settingsSection, g().settingsFile);
        createFormOnCurrentDisplay();
        makeVisibleFormElements();
        determineScreenDimensions();
        adjustMainControls();
        mainScreen();
        handleUnhideMode(commandLine);
        if (endRequested()) return;
        if (setting("firstTimeRun") == QLatin1String("true")) makeProgramPreferencesAvailable();
        checkFirstTime();
        configureTimers();
        PlanetPrefs::load();
        rt::Runtime &runtime = rt::Runtime::instance();
        if (!runtime.messageLoopRunning()) runtime.runMessageLoop();
    });
}

int Main(int argc, char **argv) {
    // Copied before Qt takes its own options out of argv.
    const QString typed = typedCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veyra"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Exactly one argument "unhide" is the hand-over; anything else starts normally.
    setCommandLine(typed);
    main_routine();
    return 0;
}

}  // namespace veyra
