/*
 * Builds the preferences window's popup menu and wires each item. About and Close are passed on as
 * signals, and the donation and support items open their web pages. The three theme items call
 * into the shared PrefsTheme, whose item state mirrorTheme later copies back onto them.
 */
#include "prefs/prefs_popup.h"

#include "platform/web_links.h"
#include "prefs/prefs_theme.h"

namespace veyra {

PrefsPopupMenu::PrefsPopupMenu(QWidget *parent, PrefsTheme &theme) : QMenu(parent), m_theme(theme) {
    setObjectName(QStringLiteral("prefsMnuPopmenu"));
    setTitle(QStringLiteral("The main menu"));
    // Each item is given an object name along with its caption; add returns the new action so the
    // caller can connect it or keep it.
    const auto add = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(add(this, "mnuAbout", QStringLiteral("About Veyra")), &QAction::triggered, this,
            &PrefsPopupMenu::aboutRequested);
    addSeparator()->setObjectName(QStringLiteral("blank"));
    connect(add(this, "mnuCoffee", QStringLiteral("Donate a coffee with KoFi")), &QAction::triggered, this,
            [] { offerDonationPage(); });
    connect(add(this, "mnuSupport", QStringLiteral("Contact Support")), &QAction::triggered, this,
            [] { offerSupportPage(); });
    addSeparator()->setObjectName(QStringLiteral("blank3"));
    auto *themeMenu = new QMenu(QStringLiteral("Theme Colours"), this);
    themeMenu->menuAction()->setObjectName(QStringLiteral("mnuButton"));
    addMenu(themeMenu);
    m_light = add(themeMenu, "mnuLight", QStringLiteral("Light Theme Enable"));
    m_dark = add(themeMenu, "mnuDark", QStringLiteral("High Contrast Theme Enable"));
    m_auto = add(themeMenu, "mnuAuto", QStringLiteral("Auto Theme Selection"));
    // Checkable so each can show a check mark; a click is only passed on to the theme, and the
    // mark it should carry comes back through mirrorTheme.
    for (QAction *item : {m_light, m_dark, m_auto}) item->setCheckable(true);
    connect(m_light, &QAction::triggered, this, [this] { m_theme.lightClicked(); });
    connect(m_dark, &QAction::triggered, this, [this] { m_theme.darkClicked(); });
    connect(m_auto, &QAction::triggered, this, [this] { m_theme.autoClicked(); });
    connect(add(this, "mnuClosePreferences", QStringLiteral("Close Preferences")), &QAction::triggered, this,
            &PrefsPopupMenu::closeRequested);
}

// The click handlers do not update these actions themselves; the theme's item state reaches them
// only through this call.
void PrefsPopupMenu::mirrorTheme() {
    PrefsTheme::showItem(m_light, m_theme.lightItem);
    PrefsTheme::showItem(m_dark, m_theme.darkItem);
    PrefsTheme::showItem(m_auto, m_theme.autoItem);
}

}  // namespace veyra
