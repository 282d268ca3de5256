#include "app/lifecycle.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/error_report.h"
#include "app/frm_timer.h"
#include "app/globals.h"
#include "app/numeric_text.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "app/startup.h"
#include "menu/help_form.h"
#include "menu/menu_form.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "prefs/planet_prefs.h"
#include "widget/cf_main.h"
#include "widget/cw_about.h"
#include "widget/cw_planet.h"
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
    trappedVoid("unloadAllForms", Module1, [endFlag] {
        Objects &objs = objects();
        CfMain *owner = objs.fMain;
        rt::WidgetForm *aboutForm = owner ? owner->aboutForm() : nullptr;
        rt::WidgetForm *planetForm = owner ? owner->planetForm() : nullptr;
        if (aboutForm) aboutForm->clearWidgets();
        if (planetForm) planetForm->clearWidgets();

        PlanetPrefs::unload();
        HelpForm::unload();
        FrmTimer::unload();
        MenuForm::unload();

        if (aboutForm) aboutForm->closeForm();
        if (planetForm) planetForm->closeForm();

        if (owner) {
            owner->setAboutForm(nullptr);
            owner->setPlanetForm(nullptr);
            // The handler that asked for a reload may still be running inside one of these objects:
            // they are destroyed once control is back in the event loop.
            owner->deleteLater();
        }
        objs.fMain = nullptr;
        objs.planetWidget = nullptr;
        objs.aboutWidget = nullptr;

        if (endFlag) endProgram();
    });
}

void reloadWidget() {
    VEYRA_STEP("reloadWidget", Module1, unloadAllForms(false));
    VEYRA_STEP("reloadWidget", Module1, main_routine());
}

void Form_Unload() {
    VEYRA_STEP("Form_Unload", Module1, {
        const rt::WidgetForm &form = requirePlanetForm();
        setting("maximiseFormX") = positionText(form.left());
        setting("maximiseFormY") = positionText(form.top());
    });
    VEYRA_STEP("Form_Unload", Module1, writeSettingVar("maximiseFormX"));
    VEYRA_STEP("Form_Unload", Module1, writeSettingVar("maximiseFormY"));
    VEYRA_STEP("Form_Unload", Module1, unloadAllForms(true));
}

}  // namespace veyra
