/*
 * Builds one run's window, menu and timers with this object as their Qt parent, and connects their
 * requests to each other or to this run's reload and close signals, which its owner answers. The
 * preferences window is made on first need, tracked through a QPointer, and let go by
 * unloadPreferences, which defers its deletion. unload() shuts every part down without destroying
 * it, which is left to the destructor.
 */
#include "app/program.h"

#include <QMenu>

#include "app/background_timers.h"
#include "app/placement.h"
#include "core/error_report.h"
#include "menu/context_menu.h"
#include "menu/help_window.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_window.h"
#include "settings/setting_values.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra {

Program::Program(Settings &settings) : m_settings(settings), m_state(settings) {
    // The window learns whether preferences are open through a callback to this object rather than
    // holding the preferences window itself.
    m_window =
        new PlanetWindow(m_state, m_settings, m_screen, m_compositing, [this] { return preferencesOpen(); });
    m_window->setParent(this);
    m_menu = new ContextMenu(m_state, m_settings, m_screen);
    m_menu->setParent(this);
    m_timers = new BackgroundTimers(*this);
    m_timers->setParent(this);

    connect(m_window, &PlanetWindow::contextMenuRequested, m_menu, &ContextMenu::popUpMenu);
    connect(m_window, &PlanetWindow::reloadRequested, this, &Program::reloadRequested);

    connect(m_menu, &ContextMenu::aboutRequested, m_window, &PlanetWindow::showAbout);
    connect(m_menu, &ContextMenu::preferencesRequested, this, &Program::openPreferences);
    connect(m_menu, &ContextMenu::reloadRequested, this, &Program::reloadRequested);
    connect(m_menu, &ContextMenu::closeRequested, this, &Program::closeRequested);
    // Hiding from the menu marks the planet hidden and starts the reveal timer in the same step.
    connect(m_menu, &ContextMenu::hideRequested, this, [this] {
        requirePlanet().setHidden(true);
        m_timers->revealTimer->start();
    });
}

Program::~Program() {
    // The QPointer reads null once the preferences window has been destroyed, for example by an
    // earlier deleteLater, so only a live one is deleted here.
    if (m_prefs) delete m_prefs.data();
    // Before the state, the screen measure and the compositing watch they were given.
    delete m_timers;
    delete m_menu;
    delete m_window;
}

PlanetWidget &Program::requirePlanet() const {
    return m_window->requirePlanet();
}

rt::WidgetForm &Program::requirePlanetForm() const {
    return m_window->requirePlanetForm();
}

QRect Program::planetGeometry() const {
    // The form's own size, not the native window's, which is only as large as the drawing.
    const rt::WidgetForm &form = requirePlanetForm();
    // QSizeF::toSize rounds each side to the nearest integer, so a form 200.6 by 99.4 gives 201 by
    // 99.
    return QRect(form.pos(), QSizeF(form.formWidth(), form.formHeight()).toSize());
}

PrefsWindow *Program::prefsWindow() const {
    return m_prefs;
}

PrefsWindow &Program::loadPreferences() {
    // Signals are connected once, when the window is built; a later call returns the same window
    // without connecting it again.
    if (!m_prefs) {
        m_prefs = new PrefsWindow(m_state, m_settings, m_screen, [this] { return planetGeometry(); });
        connectPreferences(*m_prefs);
    }
    return *m_prefs;
}

void Program::connectPreferences(PrefsWindow &prefs) {
    connect(&prefs, &PrefsWindow::saved, this, [this] { adjustMainControls(*this); });
    connect(&prefs, &PrefsWindow::closeRequested, this, &Program::unloadPreferences);
    connect(&prefs, &PrefsWindow::freshWindowRequested, this, &Program::showFreshPreferences);
    connect(&prefs, &PrefsWindow::aboutRequested, m_window, &PlanetWindow::showAbout);
    connect(&prefs, &PrefsWindow::helpRequested, this,
            [] { openHelpFile(procedures::planetPrefs::btnHelp_Click); });
    connect(&prefs, &PrefsWindow::latestPageRequested, m_menu, &ContextMenu::onLatest);
    connect(&prefs, &PrefsWindow::facebookPageRequested, m_menu, &ContextMenu::onFacebook);
    connect(&prefs, &PrefsWindow::revealTimerRequested, this,
            [this](bool on) { on ? m_timers->revealTimer->start() : m_timers->revealTimer->stop(); });
}

void Program::openPreferences() {
    trappedVoid(procedures::Module1::makeProgramPreferencesAvailable, [this] {
        // A second request while the window is open does nothing, so present is not run twice.
        if (preferencesOpen()) return;
        loadPreferences().present();
    });
}

bool Program::preferencesOpen() const {
    return m_prefs && m_prefs->isOpen();
}

void Program::unloadPreferences() {
    PrefsWindow *prefs = m_prefs;
    if (!prefs) return;
    // The pointer is cleared before unload, so anything unload sets off that calls back in returns
    // at the check above.
    m_prefs = nullptr;
    prefs->unload();
    // Its own Close may be what is running.
    prefs->deleteLater();
}

void Program::showFreshPreferences() {
    // The designed layout comes back with a new window; the edits waiting for Save come along.
    const PrefsWindow::Edits edits = m_prefs ? m_prefs->unsavedEdits() : PrefsWindow::Edits();
    unloadPreferences();
    PrefsWindow &fresh = loadPreferences();
    fresh.takeEdits(edits);
    fresh.showAsFresh();
}

void Program::unload() {
    unloadPreferences();
    // The help window is only hidden, and only if the menu ever made it.
    if (HelpWindow *help = m_menu->helpWindowIfMade()) help->hide();
    m_timers->stop();
    m_menu->menu()->hide();
    m_window->unloadWindows();
}

}  // namespace veyra
