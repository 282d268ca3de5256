/*
 * Builds and runs the widget's right-click menu. MenuForm makes one parentless QMenu, registers
 * popUpMenu as the planet widget's menu opener and connects each item to a click handler. Handlers
 * forward to free functions, open confirmed web pages, open the program folder or editor through
 * the shell, or change a setting and write it straight away. The checkable items mirror the
 * gaugeFunctions and preventDragging settings, which their handlers keep in step. unload() hides
 * the menu and schedules deletion, and the destructor then deletes the QMenu.
 */
#include "menu/menu_form.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/error_report.h"
#include "app/frm_timer.h"
#include "app/globals.h"
#include "app/lifecycle.h"
#include "app/program_folder.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "menu/help_form.h"
#include "menu/sounds.h"
#include "menu/web_links.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_form.h"
#include "platform/shell.h"
#include "prefs/planet_prefs.h"
#include "widget/cf_main.h"
#include "widget/cw_about.h"
#include "widget/cw_planet.h"
#include "widget/widget_objects.h"

namespace veyra {
namespace {

// Title of the warnings shown when the program folder or the editor cannot be opened.
const QString kConfirmationTitle = QStringLiteral("planet Widget Confirmation Message");

}  // namespace

MenuForm::MenuForm() {
    buildMenu();
    // The opener goes through instance(), so after unload() a later right-click builds a fresh
    // form instead of using the deleted one.
    CwPlanet::setMenuOpener([] { MenuForm::instance().popUpMenu(); });
}

MenuForm::~MenuForm() {
    // The QMenu has no QObject parent, so it is deleted here; its Online submenu is parented to it
    // and goes with it.
    delete m_menu;
}

MenuForm &MenuForm::instance() {
    if (!objects().menuForm) objects().menuForm = new MenuForm();
    return *objects().menuForm;
}

void MenuForm::unload() {
    if (MenuForm *form = objects().menuForm) {
        // Cleared first so instance() cannot return the form that is about to be deleted.
        objects().menuForm = nullptr;
        // Hides the menu in case it is still popped up while the form is unloaded.
        if (form->m_menu) form->m_menu->hide();
        form->deleteLater();
    }
}

void MenuForm::buildMenu() {
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("mnuMainMenu"));
    // handler is a pointer to a no-argument member of MenuForm; the lambda captures self and calls
    // it on each trigger, so every item's work runs on this form.
    const auto item = [](QMenu *menu, const char *name, const QString &caption, auto handler,
                         MenuForm *self) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, self, [self, handler] { (self->*handler)(); });
        return action;
    };
    const auto blank = [](QMenu *menu, const char *name) {
        // A blank row: an empty caption and no action.
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        // Disabled so choosing the blank row triggers nothing.
        action->setEnabled(false);
    };
    const auto separator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    mnuAbout =
        item(m_menu, "mnuAbout", QStringLiteral("About Veyra Cairo widget"), &MenuForm::mnuAbout_Click, this);
    separator(m_menu, "mnuBlank5");
    mnuProgramPreferences = item(m_menu, "mnuProgramPreferences", QStringLiteral("Widget Preferences"),
                                 &MenuForm::mnuProgramPreferences_Click, this);
    separator(m_menu, "mnublank1");
    // Wired by hand because its handler takes an index, which the item helper cannot pass; the
    // click always passes 2.
    mnuCoffee = m_menu->addAction(QStringLiteral("Donate a coffee with KoFi"));
    mnuCoffee->setObjectName(QStringLiteral("mnuCoffee"));
    connect(mnuCoffee, &QAction::triggered, this, [this] { mnuCoffee_Click(2); });
    blank(m_menu, "blank7");
    mnuHelpSplash = item(m_menu, "mnuHelpSplash", QStringLiteral("Veyra One-Page Help"),
                         &MenuForm::mnuHelpSplash_Click, this);

    auto *online = new QMenu(QStringLiteral("Online Help and other options"), m_menu);
    mnuOnline = m_menu->addMenu(online);
    mnuOnline->setObjectName(QStringLiteral("mnuOnline"));
    mnuWidgets = item(online, "mnuWidgets", QStringLiteral("See the other widgets"),
                      &MenuForm::mnuWidgets_Click, this);
    mnuLatest = item(online, "mnuLatest", QStringLiteral("Download Latest Version from Github"),
                     &MenuForm::mnuLatest_Click, this);
    mnuSupport =
        item(online, "mnuSupport", QStringLiteral("Contact Support"), &MenuForm::mnuSupport_Click, this);
    mnuFacebook = item(online, "mnuFacebook", QStringLiteral("Chat about the widget on Facebook"),
                       &MenuForm::mnuFacebook_Click, this);
    mnuHelpHTM =
        item(online, "mnuHelpHTM", QStringLiteral("Open Help CHM"), &MenuForm::mnuHelpHTM_Click, this);

    blank(m_menu, "blank2");
    mnuAppFolder = item(m_menu, "mnuAppFolder", QStringLiteral("Reveal Widget in Windows Explorer"),
                        &MenuForm::mnuAppFolder_Click, this);
    blank(m_menu, "blank4");
    menuRestart =
        item(m_menu, "menuRestart", QStringLiteral("Reload Widget (F5)"), &MenuForm::menuRestart_Click, this);
    mnuEditWidget = item(m_menu, "mnuEditWidget", QStringLiteral("Edit Widget using..."),
                         &MenuForm::mnuEditWidget_Click, this);
    // The edit item starts hidden.
    mnuEditWidget->setVisible(false);
    mnuSwitchOff = item(m_menu, "mnuSwitchOff", QStringLiteral("Switch off my functions"),
                        &MenuForm::mnuSwitchOff_Click, this);
    // The two function items act as a pair only because their handlers set both check marks; no
    // action group enforces it.
    mnuSwitchOff->setCheckable(true);
    mnuTurnFunctionsOn = item(m_menu, "mnuTurnFunctionsOn", QStringLiteral("Turn all functions ON"),
                              &MenuForm::mnuTurnFunctionsOn_Click, this);
    mnuTurnFunctionsOn->setCheckable(true);
    separator(m_menu, "mnuseparator1");
    mnuLockWidget =
        item(m_menu, "mnuLockWidget", QStringLiteral("Lock Widget"), &MenuForm::mnuLockWidget_Click, this);
    mnuLockWidget->setCheckable(true);
    mnuHideWidget =
        item(m_menu, "mnuHideWidget", QStringLiteral("Hide Widget"), &MenuForm::mnuHideWidget_Click, this);
    mnuQuit = item(m_menu, "mnuQuit", QStringLiteral("Close Widget"), &MenuForm::mnuQuit_Click, this);
}

void MenuForm::popUpMenu() {
    // popup() returns at once, so the chosen item's handler runs later from the triggered signal.
    trappedVoid("popUpMenu", menuFormHolder, [this] { m_menu->popup(QCursor::pos()); });
}

void MenuForm::mnuAbout_Click() {
    aboutClickEvent();
}

void MenuForm::mnuProgramPreferences_Click() {
    makeProgramPreferencesAvailable();
}

// The index is not used; every coffee click ends in the same confirmed page.
void MenuForm::mnuCoffee_Click(int) {
    mnuCoffee_ClickEvent();
}

void MenuForm::mnuHelpSplash_Click() {
    // The help window is created on the first use of this item.
    HelpForm::instance().showHelp();
}

void MenuForm::mnuWidgets_Click() {
    trappedVoid("mnuWidgets_Click", menuFormHolder, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the page of our other widgets - this button opens a browser window "
                           "and connects to the gallery of our other desktop widgets. Proceed?"),
            QStringLiteral("widgets"));
    });
}

void MenuForm::mnuLatest_Click() {
    trappedVoid("mnuLatest_Click", menuFormHolder, [] {
        openConfirmedPage(
            QStringLiteral("Download latest version of the program from github - this button opens a "
                           "browser window and connects to the widget download page where you can check "
                           "and download the latest SETUP.EXE file). Proceed?"),
            QStringLiteral("latest"));
    });
}

void MenuForm::mnuSupport_Click() {
    mnuSupport_ClickEvent();
}

void MenuForm::mnuFacebook_Click() {
    trappedVoid("mnuFacebook_Click", menuFormHolder, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the Facebook chat page - this button opens a browser window and "
                           "connects to our Facebook chat page. Proceed?"),
            QStringLiteral("facebook"));
    });
}

void MenuForm::mnuHelpHTM_Click() {
    openHelpFile();
}

void MenuForm::mnuAppFolder_Click() {
    trappedVoid("mnuAppFolder_Click", menuFormHolder, [] {
        const QString folder = programFolder();
        // The folder must exist before the shell is asked to open it; a shell failure and a
        // missing folder give different messages, only the second naming the folder.
        if (fDirExists(folder)) {
            if (!platform::shell().open(folder, QString()))
                dialogs::messageBox(QStringLiteral("Attempt to open folder failed."));
        } else {
            dialogs::messageBox(
                QStringLiteral("Having a bit of a problem opening a folder for this widget - ") + folder +
                    QStringLiteral(" It doesn't seem to have a valid working directory set."),
                dialogs::Buttons::Ok, dialogs::Icon::Warning, kConfirmationTitle);
        }
    });
}

void MenuForm::menuRestart_Click() {
    reloadWidget();
}

void MenuForm::mnuEditWidget_Click() {
    trappedVoid("mnuEditWidget_Click", menuFormHolder, [] {
        // The editor is read from the defaultEditor setting and must name an existing file.
        const QString editor = setting("defaultEditor");
        if (fFExists(editor)) {
            if (!platform::shell().open(editor, QString()))
                dialogs::messageBox(QStringLiteral("Attempt to open the IDE for this widget failed."));
        } else {
            dialogs::messageBox(QStringLiteral("Having a bit of a problem opening an IDE for this widgt - ") +
                                    editor +
                                    QStringLiteral(" It doesn't seem to have a valid working directory set."),
                                dialogs::Buttons::Ok, dialogs::Icon::Warning, kConfirmationTitle);
        }
    });
}

void MenuForm::mnuSwitchOff_Click() {
    trappedVoid("mnuSwitchOff_Click", menuFormHolder, [this] {
        // Marks this item, clears the other, stores "0" and writes the setting at once; unlike
        // turning functions on, it plays no sound.
        mnuSwitchOff->setChecked(true);
        mnuTurnFunctionsOn->setChecked(false);
        setting("gaugeFunctions") = QStringLiteral("0");
        writeSettingVar("gaugeFunctions");
    });
}

void MenuForm::mnuTurnFunctionsOn_Click() {
    trappedVoid("mnuTurnFunctionsOn_Click", menuFormHolder, [this] {
        playSound(QStringLiteral("ting.wav"));
        mnuSwitchOff->setChecked(false);
        mnuTurnFunctionsOn->setChecked(true);
        setting("gaugeFunctions") = QStringLiteral("1");
        writeSettingVar("gaugeFunctions");
    });
}

void MenuForm::mnuLockWidget_Click() {
    trappedVoid("mnuLockWidget_Click", menuFormHolder, [this] {
        playSound(QStringLiteral("lock.wav"));
        // Any value other than "1", empty included, counts as unlocked, so such a click locks the
        // widget.
        if (setting("preventDragging") != QLatin1String("1")) {
            mnuLockWidget->setChecked(true);
            requirePlanetWidget().setLocked(true);
            setting("preventDragging") = QStringLiteral("1");
        } else {
            mnuLockWidget->setChecked(false);
            setting("preventDragging") = QStringLiteral("0");
            requirePlanetWidget().setLocked(false);
        }
        // Written in both branches, so the stored value always matches the new check mark.
        writeSettingVar("preventDragging");
    });
}

void MenuForm::mnuHideWidget_Click() {
    trappedVoid("mnuHideWidget_Click", menuFormHolder, [] {
        // The widget is hidden and the reveal timer is enabled, and widgetHidden is stored as "1"
        // and written immediately.
        requirePlanetWidget().setHidden(true);
        FrmTimer::instance().revealWidgetTimer->setEnabled(true);
        setting("widgetHidden") = QStringLiteral("1");
        writeSettingVar("widgetHidden");
    });
}

void MenuForm::mnuQuit_Click() {
    // Closing from the menu goes through the same Form_Unload as the rest of the program.
    Form_Unload();
}

void mnuCoffee_ClickEvent() {
    // These free functions are trapped under Module1, not the menu form, because they can be
    // called from outside the menu.
    trappedVoid("mnuCoffee_ClickEvent", Module1, [] {
        openConfirmedPage(
            QStringLiteral(" Help support the creation of more widgets like this, DO send us a coffee! "
                           "This button opens a browser window and connects to the Kofi donate page for "
                           "this widget). Will you be kind and proceed?"),
            QStringLiteral("coffee"));
    });
}

void mnuSupport_ClickEvent() {
    trappedVoid("mnuSupport_ClickEvent", Module1, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the support page - this button opens a browser window and connects "
                           "to our Github issues page where you can send us a support query. Proceed?"),
            QStringLiteral("support"));
    });
}

void makeProgramPreferencesAvailable() {
    try {
        // A second request while the preferences window is visible does nothing.
        if (PlanetPrefs::IsVisible()) return;
        PlanetPrefs::present();
    } catch (const ProgramError &e) {
        // A ProgramError numbered 0 is passed over silently; any other number, and any other
        // exception, is reported under the preferences item's name.
        if (e.number() != 0) reportCurrentException("mnuProgramPreferences_Click", menuFormHolder);
    } catch (...) {
        reportCurrentException("mnuProgramPreferences_Click", menuFormHolder);
    }
}

}  // namespace veyra
