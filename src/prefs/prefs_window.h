#pragma once
// The preferences window "Veyra Preferences": a row of eight picture tabs over one panel per tab, built
// from the control table of prefs_controls.h, with Save, Close, Help, its own popup menu and the memory
// of its position.
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <array>
#include <bitset>
#include <functional>
#include <memory>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_resize.h"
#include "settings/setting_values.h"

class QMenu;
class QPushButton;

namespace veyra::rt {
class RuntimeTimer;
}

namespace veyra {

struct Procedure;

class PrefsTheme;
class WidgetState;

class PrefsWindow : public QWidget {
    Q_OBJECT
public:
    // The same rectangle in twips and in this screen's pixels.
    static int toPixelsX(int twips);
    static int toPixelsY(int twips);
    static int toTwipsX(int pixels);
    static int toTwipsY(int pixels);

    // Builds the window hidden and fills it from the settings. planetGeometry gives the planet form's
    // place and size in pixels, which the window is placed beside and the lock shows.
    PrefsWindow(WidgetState &state, std::function<QRect()> planetGeometry);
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
    const prefs::ControlWidgets &controls() const { return m_controls; }

    // A tab chosen as by a click on its picture; the name is a value of lastSelectedTab.
    void chooseTab(const QString &tabName);
    // The tab that lastSelectedTab names; nothing for any other text.
    void showLastTab();
    QString shownTab() const;

    void onSaveClicked();
    void onCloseClicked();
    void readPosition();
    void writePosition();

    rt::RuntimeTimer *positionTimer() const { return m_positionTimer; }
    QMenu *popupMenu() const { return m_popup; }
    PrefsTheme &theme() const { return *m_theme; }
    bool resizingEnabled() const { return m_resizingEnabled; }

    // The stored form of a control's value: a check box's state, a list's position, a slider's position,
    // a text box's text.
    QString storedForm(prefs::Ctl id) const;

    // Controls the user changed and has not saved: a change of their setting made elsewhere leaves them
    // as they are.
    bool hasUnsavedEdit(prefs::Ctl id) const;
    // The edits waiting for Save: each control the user changed, with its value in stored form.
    using Edits = QList<QPair<prefs::Ctl, QString>>;
    Edits unsavedEdits() const;
    // Gives the controls the edits another window held, as the user would, so that they still wait
    // for Save here.
    void takeEdits(const Edits &edits);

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
    // The planet is to be painted again now (its opacity was changed here).
    void planetRepaintRequested();
    // The timer that ends a timed hide is to run, or to stop.
    void revealTimerRequested(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formLoad();
    void followSetting(Key key, ChangeOrigin origin);
    void rememberShown(prefs::Ctl id);
    void applyStoredFont();
    void setClientSize(int widthTwips, int heightTwips);
    void buildControls();
    void buildPopupMenu();
    void connectHandler(const prefs::Control &row, QWidget *widget);
    void populateLists();
    void fillControls();
    // False when the control shows the setting only in part; the stored value then stays on Save.
    bool setFromSetting(prefs::Ctl id);
    // Shows a value in its stored form in its control; false where the control shows a nearer value
    // instead (a size the planet is not drawn at).
    bool showValue(prefs::Ctl id, const QString &value);
    void positionFramesButtons();
    void setFrameHeights();
    void clearBorderStyle();
    void selectTab(const QString &tabName, bool store);
    void loadAboutText();

    void onControlChanged(const prefs::Control &row);
    void onPreventDragging();
    void onDebug();
    void onWidgetPosition();
    void onWidgetHidden();
    void onAspectHidden();
    void putPlanetPositionInBoxes();
    void chooseFileFor(prefs::Ctl box, const Procedure &procedure);
    void onGitHubDoubleClick();
    void onHelp();

    void setSaveEnabled(bool on);
    void applyFormFont();
    void onEnableResizingClicked();
    void formResize();
    void setOuterSize(int widthTwips, int heightTwips);
    void keepOnScreen();
    void mirrorThemeMenu();
    void showPopupMenu();
    bool isPopupTarget(QObject *watched) const;

    WidgetState &m_state;
    std::function<QRect()> m_planetGeometry;
    prefs::ControlWidgets m_controls;
    QHash<QWidget *, const prefs::Control *> m_rows;
    QMenu *m_popup = nullptr;
    rt::RuntimeTimer *m_positionTimer = nullptr;
    bool m_placeWithFrame = false;
    // The edges of the window's place that were centred rather than stored.
    Qt::Orientations m_centred;
    std::unique_ptr<PrefsTheme> m_theme;
    // The layout corner resizing scales from, recorded when it is switched on.
    SavedLayout m_layout;
    bool m_loaded = false;
    bool m_resizingEnabled = false;
    int m_tabClientHeight = 0;
    bool m_filling = false;
    // Controls whose stored value they could not take: Save keeps the stored value unless the user
    // changes the control.
    std::bitset<prefs::kCtlCount> m_unshownValues;
    // What each control with a setting showed when it last agreed with the settings.
    std::array<QString, prefs::kCtlCount> m_shownSettings;
};

// What loading the window at start-up left in the settings file, without building the window: the
// shade it is drawn in is stored.
void storeStartupTheme();

}  // namespace veyra
