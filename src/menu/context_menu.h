#pragma once
// The hidden owner of the widget's right-click menu, of its items' handlers and of the one-page help
// window. What the menu asks of the rest of the program, it asks through its signals.
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace veyra::platform {
struct ScreenMeasure;
}

namespace veyra {

class HelpWindow;
class Settings;
class WidgetState;

class ContextMenu : public QObject {
    Q_OBJECT
public:
    // The help window it opens is centred on the screen as measured.
    ContextMenu(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen);
    ~ContextMenu() override;

    // The one-page help, made when first shown.
    HelpWindow &helpWindow();
    HelpWindow *helpWindowIfMade() const;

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

    // The check marks of the functions and lock items, and the edit and hide items, as the settings
    // and the hiding time have them.
    void showSettings(int hidingMinutes);

Q_SIGNALS:
    void aboutRequested();
    void preferencesRequested();
    void reloadRequested();
    void closeRequested();
    // A timed hide starts.
    void hideRequested();

private:
    void buildMenu();
    void showEditorCaption(const QString &path);
    void shortenEditorCaption();
    WidgetState &m_state;
    Settings &m_settings;
    const platform::ScreenMeasure &m_screen;
    QMenu *m_menu = nullptr;
    QPointer<HelpWindow> m_help;
    QString m_editorPath;  // the editor the edit item names, while it shows
};

}  // namespace veyra
