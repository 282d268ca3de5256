#pragma once
// The hidden owner of the widget's right-click menu and of its items' handlers.
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace veyra {

class ContextMenu : public QObject {
    Q_OBJECT
public:
    ContextMenu();
    ~ContextMenu() override;

    // Created on first use and kept until the forms are unloaded.
    static ContextMenu &instance();
    static bool exists();
    static void unload();

    QMenu *menu() const { return m_menu; }
    // Pops the menu up at the pointer (non-blocking).
    void popUpMenu();

    // Items, named as the program knows them.
    QAction *aboutItem = nullptr;
    QAction *preferencesItem = nullptr;
    QAction *coffeeItem = nullptr;
    QAction *helpSplashItem = nullptr;
    QAction *onlineItem = nullptr;
    QAction *widgetsItem = nullptr;
    QAction *latestItem = nullptr;
    QAction *supportItem = nullptr;
    QAction *facebookItem = nullptr;
    QAction *helpFileItem = nullptr;
    QAction *appFolderItem = nullptr;
    QAction *reloadItem = nullptr;
    QAction *editWidgetItem = nullptr;
    QAction *switchOffItem = nullptr;
    QAction *functionsOnItem = nullptr;
    QAction *lockItem = nullptr;
    QAction *hideItem = nullptr;
    QAction *quitItem = nullptr;

    // Click handlers.
    void onAbout();
    void onPreferences();
    void onCoffee(int index);
    void onHelpSplash();
    void onOtherWidgets();
    void onLatest();
    void onSupport();
    void onFacebook();
    void onHelpFile();
    void onAppFolder();
    void onReload();
    void onEditWidget();
    void onSwitchOff();
    void onFunctionsOn();
    void onLock();
    void onHide();
    void onQuit();

private:
    void buildMenu();
    QMenu *m_menu = nullptr;
};

}  // namespace veyra
