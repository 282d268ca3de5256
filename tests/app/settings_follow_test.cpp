// One source of truth: what the menu, the wheel and the timers change is what the preferences window
// shows and what its Save writes, whether the window was open at the time or opened afterwards; an edit
// the user has not saved is kept; a reload leaves nothing of the run before it alive.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/background_timers.h"
#include "app/lifecycle.h"
#include "app/program.h"
#include "platform/runtime/widget_base.h"
#include "prefs/prefs_support.h"
#include "settings/settings_file.h"
#include "support/program_suite.h"
#include "widget/wheel_zoom.h"

using namespace veyra;
using namespace veyra::test;

namespace {

enum class Change { MenuLock, Wheel, MenuHide, MenuSwitchOff, RevealTick, HandOver };

// Changes the widget from outside the preferences window, as the user or the program would.
void changeFromElsewhere(Change change) {
    switch (change) {
        case Change::MenuLock:
            menu().lockItem->trigger();
            break;
        case Change::Wheel:
            // Five lines towards the user at 25 %: 15 %.
            planet()->findChild<WheelZoom *>()->onWheel(Qt::NoButton, Qt::ControlModifier, -5);
            break;
        case Change::MenuHide:
            menu().hideItem->trigger();
            break;
        case Change::MenuSwitchOff:
            menu().switchOffItem->trigger();
            break;
        case Change::RevealTick:
            // A one-minute hide runs out on its twelfth five-second tick.
            for (int i = 0; i < 12; ++i) fireTimer(*timers().revealTimer);
            break;
        case Change::HandOver:
            writeSetting(FileKey::unhide, QStringLiteral("true"));
            fireTimer(*timers().unhideTimer);
            break;
    }
}

// What has to be true before the change: the reveal and the hand-over end a hide.
void prepare(Change change) {
    if (change == Change::RevealTick || change == Change::HandOver) menu().hideItem->trigger();
}

}  // namespace

class SettingsFollowTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void saveWritesWhatWasChangedElsewhere_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<prefs::Ctl>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const struct {
            const char *what;
            Change change;
            prefs::Ctl control;
            const char *key, *expected;
        } changes[] = {
            {"Lock Widget in the menu", Change::MenuLock, prefs::Ctl::chkPreventDragging, "preventDragging",
             "1"},
            {"a Ctrl+wheel step", Change::Wheel, prefs::Ctl::sliGaugeSize, "gaugeSize", "15"},
            {"Hide Widget in the menu", Change::MenuHide, prefs::Ctl::chkWidgetHidden, "widgetHidden", "1"},
            {"Switch off my functions", Change::MenuSwitchOff, prefs::Ctl::chkGaugeFunctions,
             "gaugeFunctions", "0"},
            {"the tick that ends a timed hide", Change::RevealTick, prefs::Ctl::chkWidgetHidden,
             "widgetHidden", "0"},
            {"an unhide hand-over", Change::HandOver, prefs::Ctl::chkWidgetHidden, "widgetHidden", "0"},
        };
        for (const auto &row : changes) {
            QTest::addRow("%s, then the window opened and saved", row.what)
                << row.change << false << row.control << row.key << row.expected;
            QTest::addRow("%s while the window is open, then saved", row.what)
                << row.change << true << row.control << row.key << row.expected;
        }
    }
    void saveWritesWhatWasChangedElsewhere() {
        QFETCH(Change, change);
        QFETCH(bool, openBefore);
        QFETCH(prefs::Ctl, control);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        startWith({{"hidingTime", "0"}, {"gaugeSize", "25"}});
        QVERIFY(!builtPrefsWindow());

        prepare(change);
        if (openBefore) openPrefs();
        changeFromElsewhere(change);
        if (!openBefore) openPrefs();
        QVERIFY(prefsOpen());

        PrefsWindow *window = prefsWindow();
        QCOMPARE(storedForm(control), expected);
        // Following a change is not an edit: there is nothing new to save.
        QVERIFY(!window->hasUnsavedEdit(control));
        window->onSaveClicked();
        QCOMPARE(storedSetting(key), expected);
        QCOMPARE(settingNamed(key), expected);
    }

    void saveKeepsTheWidgetAsTheMenuLeftIt() {
        startWith({});
        menu().lockItem->trigger();
        planet()->findChild<WheelZoom *>()->onWheel(Qt::NoButton, Qt::ControlModifier, -5);
        openPrefs();
        prefsWindow()->onSaveClicked();
        QVERIFY(planet()->locked());
        QVERIFY(menu().lockItem->isChecked());
        QCOMPARE(planet()->zoom(), 0.15);
    }

    void aSaveAppliesOnlyWhatItChanges_data() {
        QTest::addColumn<std::optional<prefs::Ctl>>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("zoomChanges");
        QTest::addColumn<int>("levelsSet");
        QTest::addColumn<int>("repaints");
        QTest::newRow("a Save with nothing new paints and raises nothing")
            << std::optional<prefs::Ctl>() << "" << 0 << 0 << 0;
        QTest::newRow("a new window level is set once and paints nothing")
            << std::optional(prefs::Ctl::cmbWindowLevel) << "2" << 0 << 1 << 0;
        QTest::newRow("a size the slider already shows is not applied again")
            << std::optional(prefs::Ctl::sliGaugeSize) << "40" << 0 << 0 << 0;
        QTest::newRow("an opacity the slider already shows is not painted again")
            << std::optional(prefs::Ctl::sliOpacity) << "40" << 0 << 0 << 0;
        QTest::newRow("a new tooltip choice leaves the planet alone")
            << std::optional(prefs::Ctl::chkEnableTooltips) << "0" << 0 << 0 << 0;
    }
    void aSaveAppliesOnlyWhatItChanges() {
        QFETCH(std::optional<prefs::Ctl>, control);
        QFETCH(QString, value);
        QFETCH(int, zoomChanges);
        QFETCH(int, levelsSet);
        QFETCH(int, repaints);
        startWith({{"gaugeSize", "25"}, {"opacity", "100"}, {"windowLevel", "1"}, {"enableTooltips", "1"}});
        openPrefs();
        if (control) setControl(*control, value);
        WidgetState &state = planet()->state();
        QSignalSpy zoom(&state, &WidgetState::zoomChanged);
        QSignalSpy level(&state, &WidgetState::levelSet);
        const int before = planet()->widget()->refreshRequests();

        prefsWindow()->onSaveClicked();

        if (control) QCOMPARE(storedForm(*control), value);
        QVERIFY(!saveEnabled());
        QCOMPARE(zoom.count(), zoomChanges);
        QCOMPARE(level.count(), levelsSet);
        QCOMPARE(planet()->widget()->refreshRequests() - before, repaints);
    }

    void whatTheMenuChangesPaintsOnceAndIsWrittenAtOnce() {
        startWith({{"opacity", "100"}, {"preventDragging", "0"}});
        WidgetState &state = planet()->state();
        QSignalSpy locked(&state, &WidgetState::lockedChanged);
        const int before = planet()->widget()->refreshRequests();

        menu().lockItem->trigger();

        QCOMPARE(locked.count(), 1);
        QVERIFY(planet()->locked());
        QCOMPARE(storedSetting("preventDragging"), QStringLiteral("1"));
        QCOMPARE(planet()->widget()->refreshRequests(), before);
    }

    void anUnsavedEditSurvivesAChangeOfAnotherControl() {
        startWith({{"enableSounds", "1"}, {"gaugeSize", "25"}});
        openPrefs();
        setControl(prefs::Ctl::chkEnableSounds, QStringLiteral("0"));
        setControl(prefs::Ctl::sliGaugeSize, QStringLiteral("40"));
        QVERIFY(saveEnabled());

        menu().lockItem->trigger();
        planet()->findChild<WheelZoom *>()->onWheel(Qt::NoButton, Qt::ControlModifier, -5);

        // The lock follows; the user's own choice stays, and so does the chance to save it. The size
        // slider resized the planet at once, so it moves with the planet's next size, as the lock box
        // moves with the menu's lock (below): Save keeps the size the planet shows.
        QCOMPARE(storedForm(prefs::Ctl::chkPreventDragging), QStringLiteral("1"));
        QCOMPARE(storedForm(prefs::Ctl::chkEnableSounds), QStringLiteral("0"));
        QCOMPARE(storedForm(prefs::Ctl::sliGaugeSize), QStringLiteral("30"));
        QCOMPARE(planet()->zoom(), 0.3);
        QVERIFY(saveEnabled());
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("0"));
        QCOMPARE(storedSetting("gaugeSize"), QStringLiteral("30"));
        QCOMPARE(storedSetting("preventDragging"), QStringLiteral("1"));
    }

    void anImmediateControlFollowsTheMenuAfterTheUserSetIt() {
        startWith({});
        openPrefs();
        // Ticked in the window, which locks at once; then unlocked from the menu.
        setControl(prefs::Ctl::chkPreventDragging, QStringLiteral("1"));
        QVERIFY(planet()->locked());
        menu().lockItem->trigger();
        QVERIFY(!planet()->locked());
        QCOMPARE(storedForm(prefs::Ctl::chkPreventDragging), QStringLiteral("0"));
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting("preventDragging"), QStringLiteral("0"));
    }

    void theWindowIsBuiltWhenFirstShownAndStoresItsPlaceOnlyWhileShown() {
        startWith({{"skinTheme", "light"}});
        QVERIFY(!builtPrefsWindow());
        // What building it at the start left in the file is there all the same.
        QCOMPARE(storedSetting("skinTheme"), QStringLiteral("light"));
        openPrefs();
        QVERIFY(positionTimer(prefsWindow())->isActive());
        prefsWindow()->hide();
        QVERIFY(!positionTimer(prefsWindow())->isActive());
    }

    void aReloadLeavesNothingOfTheRunBeforeAlive() {
        startWith({});
        openPrefs();
        menu().helpSplashItem->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int widgetsBefore = QApplication::allWidgets().size();

        const QPointer<Program> before = runningProgram();
        const QPointer<PrefsWindow> prefsBefore = builtPrefsWindow();
        const QPointer<QMenu> menuBefore = menu().menu();
        const QPointer<rt::WidgetForm> formBefore = planetForm();

        menu().reloadItem->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QVERIFY(runningProgram() && runningProgram() != before.data());
        QVERIFY(!before);
        QVERIFY(!prefsBefore);
        QVERIFY(!menuBefore);
        QVERIFY(!formBefore);
        // The new run has its planet and about windows and its menu, and neither the old ones nor the
        // preferences and help windows the old run had open.
        QVERIFY(QApplication::allWidgets().size() < widgetsBefore);
        openPrefs();
        menu().helpSplashItem->trigger();
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    }
};

QTEST_MAIN(SettingsFollowTest)
#include "settings_follow_test.moc"
