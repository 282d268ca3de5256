#include "app/program_host.h"

#include "app/lifecycle.h"
#include "app/placement.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_form.h"
#include "prefs/prefs_window.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/planet_window.h"

namespace veyra {

ProgramHost::ProgramHost() : m_settings(std::make_unique<Settings>()) {}

ProgramHost::~ProgramHost() {
    // The run ends before the settings it reads are freed.
    if (Program *program = m_program) {
        m_program = nullptr;
        program->unload();
        delete program;
    }
}

Program &ProgramHost::startNewProgram() {
    auto *program = new Program(*m_settings);
    m_program = program;
    connect(program, &Program::reloadRequested, this, &ProgramHost::reloadWidget);
    connect(program, &Program::closeRequested, this, &ProgramHost::closeWidget);
    return *program;
}

void ProgramHost::endRunningProgram() {
    Program *program = m_program;
    if (!program) return;
    m_program = nullptr;
    program->unload();
    program->deleteLater();
}

void ProgramHost::handleUnhideMode() {
    if (m_commandLine != QLatin1String("unhide")) return;
    settings().setUnhideValue(QStringLiteral("true"));
    VEYRA_STEP(procedures::modMain::handleUnhideMode,
               writeSetting(FileKey::unhide, settings().unhideValue()));
    VEYRA_STEP(procedures::modMain::handleUnhideMode, closeWidget());
    endProgram();
}

void ProgramHost::runMainRoutine() {
    trappedVoid(procedures::modMain::main_routine, [this] {
        dialogs::showErrorsAsMessageBoxes();
        Program &program = startNewProgram();
        initialiseGlobalVars();
        loadPictures();
        findOrCreateSettingsFile();
        readSettingsFile(settings().location().section, settings().location().file);
        program.window().createWindows();
        program.window().showAtSavedPosition();
        determineScreenDimensions(program.screen());
        adjustMainControls(program);
        // Put on its level once more now that it shows, as the window has always been at start.
        applyWindowLevel(program);
        placeForOrientation(program);
        handleUnhideMode();
        if (endRequested()) return;
        if (settings().firstTimeRun()) program.openPreferences();
        checkFirstTime();
        configureTimers(program);
        // The preferences window is built when it is first shown; of its loading, only the stored shade
        // is seen from outside.
        if (!program.prefsWindow()) storeStartupTheme(settings());
        rt::Runtime &runtime = rt::Runtime::instance();
        if (!runtime.messageLoopRunning()) runtime.runMessageLoop();
    });
}

void ProgramHost::unloadAllForms(bool endFlag) {
    trappedVoid(procedures::Module1::unloadAllForms, [this, endFlag] {
        endRunningProgram();
        // The scaled planet is otherwise written a moment after the last zoom, which an end now
        // would not wait for.
        rt::Runtime::instance().imageList().flushCache();
        if (endFlag) endProgram();
    });
}

void ProgramHost::reloadWidget() {
    VEYRA_STEP(procedures::Module1::reloadWidget, unloadAllForms(false));
    VEYRA_STEP(procedures::Module1::reloadWidget, runMainRoutine());
}

void ProgramHost::closeWidget() {
    VEYRA_STEP(procedures::Module1::Form_Unload, {
        if (!m_program) throwObjectNotSet();
        const rt::WidgetForm &form = m_program->requirePlanetForm();
        setSetting(Key::planetLeft, positionText(form.left()), ChangeOrigin::Program);
        setSetting(Key::planetTop, positionText(form.top()), ChangeOrigin::Program);
    });
    // Written in steps of their own: with no window to measure, the place held so far is written.
    for (const Key key : {Key::planetLeft, Key::planetTop})
        VEYRA_STEP(procedures::Module1::Form_Unload,
                   settings().store(key, setting(key), ChangeOrigin::Program));
    VEYRA_STEP(procedures::Module1::Form_Unload, unloadAllForms(true));
}

}  // namespace veyra
