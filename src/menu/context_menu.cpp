/*
 * Builds the planet's right-click menu once, in the constructor, and keeps pointers to its actions
 * so that showSettings can bring them in line with the settings. Items that only pass a click on
 * emit a signal for about, preferences, reload and close. The other items do their work inside a
 * trap named after their menu procedure, so a failure there becomes one reported message. The help
 * window is made on first use, and the ContextMenu deletes it together with the menu. The editor
 * item's caption is shortened only when the menu is about to show.
 */
#include "menu/context_menu.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

#include "core/error_report.h"
#include "menu/help_window.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "platform/program_folder.h"
#include "platform/shell.h"
#include "platform/web_links.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/sounds.h"
#include "settings/widget_state.h"

namespace veyra {
namespace {

// The title of the warning boxes shown by the folder and editor items when their path is missing.
const QString kConfirmationTitle = QStringLiteral("planet Widget Confirmation Message");
// The room an editor's path has in the menu, in average characters.
constexpr int kEditorPathChars = 60;
// The Windows build names Windows' own file browser and help format; elsewhere the folder opens in
// the desktop's file manager and the help in whatever opens it there, a browser as often as not.
#ifdef Q_OS_WIN
const QString kHelpFileCaption = QStringLiteral("Open Help CHM");
const QString kAppFolderCaption = QStringLiteral("Reveal Widget in Windows Explorer");
#else
const QString kHelpFileCaption = QStringLiteral("Open Help File");
const QString kAppFolderCaption = QStringLiteral("Reveal Widget in File Manager");
#endif

}  // namespace

// buildMenu has to run before the connect below, because lockItem is only set once the menu is
// built.
ContextMenu::ContextMenu(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen)
    : m_state(state), m_settings(settings), m_screen(screen) {
    buildMenu();
    // The lock item shows the lock, whoever set it.
    connect(&m_state, &WidgetState::lockedChanged, lockItem, &QAction::setChecked);
}

ContextMenu::~ContextMenu() {
    // The popup is hidden before it is deleted; the menu was made with no parent, so this delete
    // is the only one.
    if (m_menu) m_menu->hide();
    delete m_menu;
    delete m_help;
}

// Returns the help window only if it was made, without making it; null before the first help
// request.
HelpWindow *ContextMenu::helpWindowIfMade() const {
    return m_help;
}

HelpWindow &ContextMenu::helpWindow() {
    // Made on first request, so a run that never asks for help never builds the window.
    if (!m_help) m_help = new HelpWindow(m_screen);
    return *m_help;
}

// A hidingMinutes of 0 or less leaves the hide caption as it was; 15 gives "Hide Widget for 15
// min.".
void ContextMenu::showSettings(int hidingMinutes) {
    const bool functionsOn = m_settings.allFunctionsOn();
    switchOffItem->setChecked(!functionsOn);
    functionsOnItem->setChecked(functionsOn);

    // The editor item shows only in debug mode with a path set; m_editorPath is what
    // shortenEditorCaption measures later, so clearing it here also stops that step.
    if (m_settings.debugMode() && !m_settings.editorPath().isEmpty()) {
        m_editorPath = m_settings.editorPath();
        showEditorCaption(m_editorPath);
        editWidgetItem->setVisible(true);
    } else {
        m_editorPath.clear();
        editWidgetItem->setVisible(false);
    }

    // The lock mark follows dragPrevented here, and lockedChanged at every other time.
    lockItem->setChecked(m_settings.dragPrevented());
    if (hidingMinutes > 0) hideItem->setText(QStringLiteral("Hide Widget for %1 min.").arg(hidingMinutes));
}

// showSettings and shortenEditorCaption both set the caption here, so the full path and the
// shortened one are escaped the same way.
void ContextMenu::showEditorCaption(const QString &path) {
    // An ampersand of the path is shown as one rather than marking an access key.
    editWidgetItem->setText(QStringLiteral("Edit Widget using ") +
                            QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// Runs on aboutToShow; an empty path means the editor item is hidden, so there is nothing to
// measure.
void ContextMenu::shortenEditorCaption() {
    if (m_editorPath.isEmpty()) return;
    // A long path is shortened in its middle, where the folders are, so the menu keeps a sensible
    // width and the editor's own name stays readable. Measured only as the menu opens: measuring
    // text reads every installed font, which a start-up must not wait for.
    const QFontMetrics metrics(m_menu->font());
    // The room is kEditorPathChars average characters, e.g. 60 times an average width of 7 pixels
    // gives 420 pixels, beyond which the middle of the path gives way to an ellipsis.
    showEditorCaption(
        metrics.elidedText(m_editorPath, Qt::ElideMiddle, metrics.averageCharWidth() * kEditorPathChars));
}

// Every row gets an object name, separators and blank rows included; the actions kept in members
// are the ones that later methods change or connect to.
void ContextMenu::buildMenu() {
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("mnuMainMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, &ContextMenu::shortenEditorCaption);
    // item connects triggered to a member function through a pointer called on self; the lambda
    // holds self and the member pointer by value, and self is also the connection's context, so
    // the connection ends when the ContextMenu is destroyed.
    const auto item = [](QMenu *menu, const char *name, const QString &caption, auto handler,
                         ContextMenu *self) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, self, [self, handler] { (self->*handler)(); });
        return action;
    };
    const auto blank = [](QMenu *menu, const char *name) {
        // A blank row: an empty caption and no action, enabled like every other row.
        QAction *action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
    };
    const auto separator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    aboutItem =
        item(m_menu, "mnuAbout", QStringLiteral("About Veyra Cairo widget"), &ContextMenu::onAbout, this);
    separator(m_menu, "mnuBlank5");
    preferencesItem = item(m_menu, "mnuProgramPreferences", QStringLiteral("Widget Preferences"),
                           &ContextMenu::onPreferences, this);
    separator(m_menu, "mnublank1");
    // Connected by hand because onCoffee takes an argument, which item's member pointer without
    // arguments cannot pass.
    coffeeItem = m_menu->addAction(QStringLiteral("Donate a coffee with KoFi"));
    coffeeItem->setObjectName(QStringLiteral("mnuCoffee"));
    connect(coffeeItem, &QAction::triggered, this, [this] { onCoffee(2); });
    blank(m_menu, "blank7");
    helpSplashItem = item(m_menu, "mnuHelpSplash", QStringLiteral("Veyra One-Page Help"),
                          &ContextMenu::onHelpSplash, this);

    // Parented to m_menu, so deleting the main menu also deletes this submenu and its actions.
    auto *online = new QMenu(QStringLiteral("Online Help and other options"), m_menu);
    onlineItem = m_menu->addMenu(online);
    onlineItem->setObjectName(QStringLiteral("mnuOnline"));
    // The help item below needs to know what opens compiled help; the answer comes while the user
    // moves on to it.
    connect(online, &QMenu::aboutToShow, this, [] { platform::lookUpCompiledHelpViewer(); });
    widgetsItem = item(online, "mnuWidgets", QStringLiteral("See the other widgets"),
                       &ContextMenu::onOtherWidgets, this);
    latestItem = item(online, "mnuLatest", QStringLiteral("Download Latest Version from Github"),
                      &ContextMenu::onLatest, this);
    supportItem =
        item(online, "mnuSupport", QStringLiteral("Contact Support"), &ContextMenu::onSupport, this);
    facebookItem = item(online, "mnuFacebook", QStringLiteral("Chat about the widget on Facebook"),
                        &ContextMenu::onFacebook, this);
    helpFileItem = item(online, "mnuHelpHTM", kHelpFileCaption, &ContextMenu::onHelpFile, this);

    blank(m_menu, "blank2");
    appFolderItem = item(m_menu, "mnuAppFolder", kAppFolderCaption, &ContextMenu::onAppFolder, this);
    blank(m_menu, "blank4");
    reloadItem =
        item(m_menu, "menuRestart", QStringLiteral("Reload Widget (F5)"), &ContextMenu::onReload, this);
    editWidgetItem = item(m_menu, "mnuEditWidget", QStringLiteral("Edit Widget using..."),
                          &ContextMenu::onEditWidget, this);
    // Stays hidden until showSettings finds debug mode and an editor path.
    editWidgetItem->setVisible(false);
    switchOffItem = item(m_menu, "mnuSwitchOff", QStringLiteral("Switch off my functions"),
                         &ContextMenu::onSwitchOff, this);
    // The two function items are checkable so that they can show which one of them is in force.
    switchOffItem->setCheckable(true);
    functionsOnItem = item(m_menu, "mnuTurnFunctionsOn", QStringLiteral("Turn all functions ON"),
                           &ContextMenu::onFunctionsOn, this);
    functionsOnItem->setCheckable(true);
    separator(m_menu, "mnuseparator1");
    lockItem = item(m_menu, "mnuLockWidget", QStringLiteral("Lock Widget"), &ContextMenu::onLock, this);
    // Checked from the settings in showSettings and from lockedChanged, and toggled by onLock.
    lockItem->setCheckable(true);
    hideItem = item(m_menu, "mnuHideWidget", QStringLiteral("Hide Widget"), &ContextMenu::onHide, this);
    quitItem = item(m_menu, "mnuQuit", QStringLiteral("Close Widget"), &ContextMenu::onQuit, this);
}

void ContextMenu::popUpMenu() {
    // popup does not wait for a choice; the chosen item's handler runs later on its own, outside
    // this trap.
    trappedVoid(procedures::menuForm::popUpMenu, [this] { m_menu->popup(QCursor::pos()); });
}

// The items that only pass the click on leave the trap to the procedure that takes it up: it reports
// its own failures under its own name (aboutClickEvent, makeProgramPreferencesAvailable, reloadWidget,
// Form_Unload), so nothing can reach the item's handler.
void ContextMenu::onAbout() {
    Q_EMIT aboutRequested();
}

void ContextMenu::onPreferences() {
    Q_EMIT preferencesRequested();
}

void ContextMenu::onCoffee(int) {
    offerDonationPage();
}

// Not trapped here; the help window is made on its first use.
void ContextMenu::onHelpSplash() {
    helpWindow().showHelp();
}

void ContextMenu::onOtherWidgets() {
    trappedVoid(procedures::menuForm::mnuWidgets_Click, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the page of our other widgets - this button opens a browser window "
                           "and connects to the gallery of our other desktop widgets. Proceed?"),
            QStringLiteral("widgets"));
    });
}

void ContextMenu::onLatest() {
    trappedVoid(procedures::menuForm::mnuLatest_Click, [] {
        openConfirmedPage(
            QStringLiteral("Download latest version of the program from github - this button opens a "
                           "browser window and connects to the widget download page where you can check "
                           "and download the latest SETUP.EXE file). Proceed?"),
            QStringLiteral("latest"));
    });
}

void ContextMenu::onSupport() {
    offerSupportPage();
}

void ContextMenu::onFacebook() {
    trappedVoid(procedures::menuForm::mnuFacebook_Click, [] {
        openConfirmedPage(
            QStringLiteral("Visiting the Facebook chat page - this button opens a browser window and "
                           "connects to our Facebook chat page. Proceed?"),
            QStringLiteral("facebook"));
    });
}

void ContextMenu::onHelpFile() {
    openHelpFile();
}

void ContextMenu::onAppFolder() {
    trappedVoid(procedures::menuForm::mnuAppFolder_Click, [] {
        const QString folder = programFolder();
        // A missing folder gets a warning that names the path; an existing folder that the shell
        // fails to open gets a plainer message.
        if (folderExists(folder)) {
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

void ContextMenu::onReload() {
    Q_EMIT reloadRequested();
}

void ContextMenu::onEditWidget() {
    trappedVoid(procedures::menuForm::mnuEditWidget_Click, [this] {
        const QString editor = m_settings.editorPath();
        if (fileExists(editor)) {
            // The setting names the editor program; a file that is not a program (a project file)
            // opens with the desktop's application for it.
            const bool program = QFileInfo(editor).isExecutable();
            platform::Shell &shell = platform::shell();
            // run for a program, open for any other file; either call returning false leads to the
            // same failure message.
            if (!(program ? shell.run(editor, QString()) : shell.open(editor, QString())))
                dialogs::messageBox(QStringLiteral("Attempt to open the IDE for this widget failed."));
        } else {
            dialogs::messageBox(QStringLiteral("Having a bit of a problem opening an IDE for this widgt - ") +
                                    editor +
                                    QStringLiteral(" It doesn't seem to have a valid working directory set."),
                                dialogs::Buttons::Ok, dialogs::Icon::Warning, kConfirmationTitle);
        }
    });
}

void ContextMenu::onSwitchOff() {
    trappedVoid(procedures::menuForm::mnuSwitchOff_Click, [this] {
        // The check marks change before the setting does, so they show the new state even when the
        // settings call fails inside the trap.
        switchOffItem->setChecked(true);
        functionsOnItem->setChecked(false);
        m_settings.allFunctionsOn(false, ChangeOrigin::Menu);
    });
}

void ContextMenu::onFunctionsOn() {
    trappedVoid(procedures::menuForm::mnuTurnFunctionsOn_Click, [this] {
        playSound(QStringLiteral("ting.wav"));
        switchOffItem->setChecked(false);
        functionsOnItem->setChecked(true);
        m_settings.allFunctionsOn(true, ChangeOrigin::Menu);
    });
}

void ContextMenu::onLock() {
    trappedVoid(procedures::menuForm::mnuLockWidget_Click, [this] {
        playSound(QStringLiteral("lock.wav"));
        // Toggles from the stored setting, not from the check mark: preventDragging true gives
        // lock false, so the item is unchecked and dragging is allowed again.
        const bool lock = !m_settings.preventDragging();
        lockItem->setChecked(lock);
        m_settings.preventDragging(lock, ChangeOrigin::Menu);
    });
}

void ContextMenu::onHide() {
    trappedVoid(procedures::menuForm::mnuHideWidget_Click, [this] {
        // The hide is requested before widgetHidden is stored, and both happen inside the same
        // trap.
        Q_EMIT hideRequested();
        m_settings.widgetHidden(true, ChangeOrigin::Menu);
    });
}

void ContextMenu::onQuit() {
    // Closing is left to whatever receives closeRequested; this item does nothing else.
    Q_EMIT closeRequested();
}

}  // namespace veyra
