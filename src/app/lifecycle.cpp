#include "app/lifecycle.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/background_timers.h"
#include "app/startup.h"
#include "core/error_report.h"
#include "core/numeric_text.h"
#include "menu/context_menu.h"
#include "menu/help_window.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "prefs/prefs_window.h"
#include "settings/program_state.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"
#include "widget/widget_objects.h"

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
    trappedVoid("unloadAllForms", holders::Module1, [endFlag] {
        WidgetObjects &objs = widgetObjects();
        PlanetWindow *owner = objs.window;
        rt::WidgetForm *aboutForm = owner ? owner->aboutForm() : nullptr;
        rt::WidgetForm *planetForm = owner ? owner->planetForm() : nullptr;
        if (aboutForm) aboutForm->clearWidgets();
        if (planetForm) planetForm->clearWidgets();

        PrefsWindow::unload();
        HelpWindow::unload();
        BackgroundTimers::unload();
        ContextMenu::unload();

        if (aboutForm) aboutForm->closeForm();
        if (planetForm) planetForm->closeForm();

        if (owner) {
            owner->setAboutForm(nullptr);
            owner->setPlanetForm(nullptr);
            // The handler that asked for a reload may still be running inside one of these objects:
            // they are destroyed once control is back in the event loop.
            owner->deleteLater();
        }
        objs = WidgetObjects();

        // The scaled planet is otherwise written a moment after the last zoom, which an end now
        // would not wait for.
        rt::Runtime::instance().imageList().flushCache();
        if (endFlag) endProgram();
    });
}

void reloadWidget() {
    VEYRA_STEP("reloadWidget", holders::Module1, unloadAllForms(false));
    VEYRA_STEP("reloadWidget", holders::Module1, runMainRoutine());
}

void closeWidget() {
    VEYRA_STEP("Form_Unload", holders::Module1, {
        const rt::WidgetForm &form = requirePlanetForm();
        setting(Key::maximiseFormX) = positionText(form.left());
        setting(Key::maximiseFormY) = positionText(form.top());
    });
    VEYRA_STEP("Form_Unload", holders::Module1, writeSettingVar(Key::maximiseFormX));
    VEYRA_STEP("Form_Unload", holders::Module1, writeSettingVar(Key::maximiseFormY));
    VEYRA_STEP("Form_Unload", holders::Module1, unloadAllForms(true));
}

}  // namespace veyra
