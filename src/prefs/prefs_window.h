#pragma once
// The preferences window "Veyra Preferences": a row of eight picture tabs over one page per tab, built
// from the control table of prefs_controls.h, with Save, Close, Help, its own popup menu and the memory
// of its position. It composes the parts: the tab strip, the pages, the binder between the controls and
// the settings, and the window's size in twips.
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"
#include "prefs/settings_binder.h"
#include "settings/setting_values.h"

class QMenu;
class QTimer;

namespace veyra {

namespace platform {
struct ScreenMeasure;
}

class PrefsPopupMenu;
class PrefsTheme;
class WidgetState;

namespace prefs {
class PanelScroller;
class PrefsPage;
class TabStrip;
class WindowSizing;
struct PageContext;
}  // namespace prefs

class PrefsWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window hidden and fills it from the settings. planetGeometry gives the planet form's
    // place and size in pixels, which the window is placed beside and the lock shows; the screen as
    // measured gives the window's twips and the screen it keeps to.
    PrefsWindow(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen,
                std::function<QRect()> planetGeometry);
    ~PrefsWindow() override;

    // Whether the window is loaded, in its normal state and visible (others ask this, e.g. a drag).
    bool isOpen() const;
    // Places the window (beside the planet when there is no stored place) and shows it with the
    // focus, unless it is shown already.
    void present();
    // Stores the position and hides the window for good; its owner destroys it.
    void unload();
    // Shown at its stored place as the window that replaces one whose corner resizing was switched off.
    void showAsFresh();

    QWidget *control(prefs::Ctl id) const { return m_controls[id]; }
    template <typename T>
    T *control(prefs::Ctl id) const {
        return m_controls.get<T>(id);
    }

    // A tab chosen as by a click on its picture; the name is a value of lastSelectedTab.
    void chooseTab(const QString &tabName);
    // The tab that lastSelectedTab names; nothing for any other text.
    void showLastTab();
    QString shownTab() const;

    void onSaveClicked();
    void onCloseClicked();
    void readPosition();
    void writePosition();

    QMenu *popupMenu() const;
    PrefsTheme &theme() const { return *m_theme; }
    bool resizingEnabled() const;

    // The stored form of a control's value: a check box's state, a list's position, a slider's position,
    // a text box's text.
    QString storedForm(prefs::Ctl id) const { return m_binder.storedForm(id); }
    // Controls the user changed and has not saved: a change of their setting made elsewhere leaves them
    // as they are.
    bool hasUnsavedEdit(prefs::Ctl id) const { return m_binder.hasUnsavedEdit(id); }
    // The edits waiting for Save: each control the user changed, with its value in stored form.
    using Edits = prefs::SettingsBinder::Edits;
    Edits unsavedEdits() const { return m_binder.unsavedEdits(); }
    // Gives the controls the edits another window held, as the user would, so that they still wait
    // for Save here.
    void takeEdits(const Edits &edits) { m_binder.takeEdits(edits); }

Q_SIGNALS:
    // Save wrote the settings: they are to be applied to the widget.
    void saved();
    // Close, the window's close button or the popup's "Close Preferences".
    void closeRequested();
    // Corner resizing switched off: a fresh window in the designed layout takes this one's place.
    void freshWindowRequested();
    void aboutRequested();
    void helpRequested();
    void latestPageRequested();
    void facebookPageRequested();
    // The timer that ends a timed hide is to run, or to stop.
    void revealTimerRequested(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formLoad();
    void followSetting(Key key, ChangeOrigin origin);
    void applyStoredFont();
    void makePages();
    void connectHandler(const prefs::Control &row, QWidget *widget);
    void populateLists();
    void positionFramesButtons();
    void setFrameHeights();
    void selectTab(const QString &tabName, bool store);
    // The buttons below the tab's panel, the panel's viewport and the window's height for the tab.
    void layOutTab(const prefs::Tab &tab);
    // The client width of the whole layout, before any screen cuts it.
    int layoutClientWidth() const;
    // Close with its right edge there, Save left of it.
    void placeSaveAndClose(int rightEdge);
    // The asterisk line and the corner-resize box at their place in the table (fromTable) or on a line of
    // their own below the buttons, where a window narrower than its layout has no room for them beside.
    void placeNoteRow(bool fromTable, int top, int width);
    // The layout grown for the window's font and its captions fitted to it.
    void growLayout();
    prefs::PrefsPage *pageOf(const prefs::Control &row) const;

    void onControlChanged(const prefs::Control &row);
    void onHelp();
    void setSaveEnabled(bool on);
    void onEnableResizingClicked();
    void keepOnScreen();
    // Undoes a state the window refuses, once the window manager has put the frame back round it.
    void undoRefusedState();
    void showPopupMenu();
    bool isPopupTarget(QObject *watched) const;

    WidgetState &m_state;
    Settings &m_settings;
    const platform::ScreenMeasure &m_screen;
    std::function<QRect()> m_planetGeometry;
    prefs::ControlWidgets m_controls;
    QHash<QWidget *, const prefs::Control *> m_rows;
    prefs::SettingsBinder m_binder{m_controls, m_settings};
    std::unique_ptr<prefs::WindowSizing> m_sizing;
    std::unique_ptr<prefs::PageContext> m_pageContext;
    std::vector<std::unique_ptr<prefs::PrefsPage>> m_pages;
    prefs::TabStrip *m_tabs = nullptr;
    prefs::PanelScroller *m_scroller = nullptr;
    // The tab whose height the window has, once one was chosen by name.
    const prefs::Tab *m_laidOutTab = nullptr;
    PrefsPopupMenu *m_popup = nullptr;
    QTimer *m_positionTimer = nullptr;
    bool m_placeWithFrame = false;
    // Where the window last was in its frame and in no state of the window manager's. A window manager
    // that shows the window full screen first takes its frame away and may leave it elsewhere, wider by
    // the frame, when the state goes: the window goes back there, at its own size, once framed again.
    std::optional<QPoint> m_plainPlace;
    bool m_undoWhenFramed = false;
    // The edges of the window's place that were centred rather than stored.
    Qt::Orientations m_centred;
    std::unique_ptr<PrefsTheme> m_theme;
    bool m_loaded = false;
};

// What loading the window at start-up left in the settings file, without building the window: the
// shade it is drawn in is stored.
void storeStartupTheme(Settings &settings);

}  // namespace veyra
