#include "app/lifecycle.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "app/startup.h"
#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"

namespace veyra {
namespace {

std::function<void()> &ender() {
    static std::function<void()> end = [] {
        // Every write is already on disk (each one is renamed into place), so nothing is lost by
        // leaving without unwinding the event loop that is still on the stack.
        std::fflush(nullptr);
        std::_Exit(0);
    };
    return end;
}

bool &endFlag() {
    static bool requested = false;
    return requested;
}

}  // namespace

void setProgramEnder(std::function<void()> end) {
    ender() = std::move(end);
}

void endProgram() {
    endFlag() = true;
    ender()();
}

bool endRequested() {
    return endFlag();
}
void clearEndRequest() {
    endFlag() = false;
}

void unloadAllForms(bool endFlag) {
    trappedVoid(procedures::Module1::unloadAllForms, [endFlag] {
        endRunningProgram();
        // The scaled planet is otherwise written a moment after the last zoom, which an end now
        // would not wait for.
        rt::Runtime::instance().imageList().flushCache();
        if (endFlag) endProgram();
    });
}

void reloadWidget() {
    VEYRA_STEP(procedures::Module1::reloadWidget, unloadAllForms(false));
    VEYRA_STEP(procedures::Module1::reloadWidget, runMainRoutine());
}

void closeWidget() {
    VEYRA_STEP(procedures::Module1::Form_Unload, {
        const rt::WidgetForm &form = requireProgram().requirePlanetForm();
        setSetting(Key::maximiseFormX, positionText(form.left()), ChangeOrigin::Program);
        setSetting(Key::maximiseFormY, positionText(form.top()), ChangeOrigin::Program);
    });
    // Written in steps of their own: with no window to measure, the place held so far is written.
    for (const Key key : {Key::maximiseFormX, Key::maximiseFormY})
        VEYRA_STEP(procedures::Module1::Form_Unload,
                   settings().store(key, setting(key), ChangeOrigin::Program));
    VEYRA_STEP(procedures::Module1::Form_Unload, unloadAllForms(true));
}

}  // namespace veyra
