#pragma once
// The hidden owner of the widget's right-click menu and of its items' handlers.
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace veyra {

class MenuForm : public QObject {
    Q_OBJECT
public:
    MenuForm();
    ~MenuForm() override;

    // Created on first use and kept until the forms are unloaded.
    static MenuForm &instance();
    static void unload();

    QMenu *mnuMainMenu() const { return m_menu; }
    // Pops the menu up at the pointer (non-blocking).
    void popUpMenu();

    // Items, named as the program knows them.
    QAction *mnuAbout = nullptr;
    QAction *mnuProgramPreferences = nullptr;
    QAction *mnuCoffee = nullptr;
    QAction *mnuHelpSplash = nullptr;
    QAction *mnuOnline = nullptr;
    QAction *mnuWidgets = nullptr;
    QAction *mnuLatest = nullptr;
    QAction *mnuSupport = nullptr;
    QAction *mnuFacebook = nullptr;
    QAction *mnuHelpHTM = nullptr;
    QAction *mnuAppFolder = nullptr;
    QAction *menuRestart = nullptr;
    QAction *mnuEditWidget = nullptr;
    QAction *mnuSwitchOff = nullptr;
    QAction *mnuTurnFunctionsOn = nullptr;
    QAction *mnuLockWidget = nullptr;
    QAction *mnuHideWidget = nullptr;
    QAction *mnuQuit = nullptr;

    // Click handlers.
    void mnuAbout_Click();
    void mnuProgramPreferences_Click();
    void mnuCoffee_Click(int index);
    void mnuHelpSplash_Click();
    void mnuWidgets_Click();
    void mnuLatest_Click();
    void mnuSupport_Click();
    void mnuFacebook_Click();
    void mnuHelpHTM_Click();
    void mnuAppFolder_Click();
    void menuRestart_Click();
    void mnuEditWidget_Click();
    void mnuSwitchOff_Click();
    void mnuTurnFunctionsOn_Click();
    void mnuLockWidget_Click();
    void mnuHideWidget_Click();
    void mnuQuit_Click();

private:
    void buildMenu();
    QMenu *m_menu = nullptr;
};

void makeProgramPreferencesAvailable();
void mnuCoffee_ClickEvent();
void mnuSupport_ClickEvent();

}  // namespace veyra
