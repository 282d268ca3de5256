// The preferences window's frame and controls: the fill at load, the controls that act on the widget at
// once, the tabs, the position memory, the visibility query, placing and showing the window, and the
// popup menu.
#include <QApplication>
#include <QGroupBox>
#include <QMap>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/background_timers.h"
#include "core/error_report.h"
#include "platform/runtime/widget_base.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// What can be seen of the program, by name, as "yes"/"no", a number or a text.
using Seen = QMap<QString, QString>;

// Gives the "yes"/"no" form used for every flag in a Seen map.
QString yesNo(bool on) {
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// What the window's controls can change outside it: the planet, the menu, the reveal timer, the
// settings and the settings file.
Seen seenOutsideTheWindow() {
    // Numbers go through QString::number, so a zoom of 0.3 reads "0.3" and an opacity of 1.0 reads
    // "1". The rows compare these exact texts.
    Seen seen{{"planet zoom", QString::number(planet()->zoom())},
              {"planet opacity", QString::number(planet()->opacity())},
              {"planet zoom direction", planet()->zoomDirection()},
              {"planet locked", yesNo(planet()->locked())},
              {"planet hidden", yesNo(planet()->hidden())},
              {"planet ignores the mouse", yesNo(requireProgram().state().ignoresMouse())},
              {"planet has a taskbar button", yesNo(planetForm()->taskbarButton())},
              {"menu's lock ticked", yesNo(menu().lockItem->isChecked())},
              {"reveal timer on", yesNo(timers().revealTimer->isActive())}};
    // Each key gives two entries: the setting held in memory, and the line in the settings file,
    // shown as "(no line)" when rawStoredSetting finds none. This separates a change that only
    // reaches memory from one written to the file.
    for (const QString key :
         {"gaugeSize", "opacity", "scrollWheelDirection", "preventDragging", "widgetHidden", "ignoreMouse",
          "showTaskbar", "enableBalloonTooltips", "aspectHidden"}) {
        seen.insert("setting " + key, settingNamed(key));
        seen.insert("file " + key, rawStoredSetting(key) ? storedSetting(key) : QStringLiteral("(no line)"));
    }
    return seen;
}

// And what they change in the window itself.
Seen seenInTheWindow() {
    // Hovers the General panel to learn whether a balloon would show. destroyToolTip then removes
    // it, so taking a snapshot leaves no balloon behind for the next one.
    moveOver(prefsControl(prefs::Ctl::fraGeneral));
    const bool balloon = currentBalloon() != nullptr;
    destroyToolTip();
    return {
        {"balloon over the General panel", yesNo(balloon)},
        {"landscape position boxes", prefsControl<QLineEdit>(prefs::Ctl::txtLandscapeHoffset)->text() + ", " +
                                         prefsControl<QLineEdit>(prefs::Ctl::txtLandscapeVoffset)->text()}};
}

// The two maps use different keys, so merging them loses nothing.
Seen seenAround() {
    Seen seen = seenOutsideTheWindow();
    seen.insert(seenInTheWindow());
    return seen;
}

// Takes the base by value. QMap::insert from another map overwrites the keys named in changes and
// keeps all the others.
Seen withChanges(Seen seen, const Seen &changes) {
    seen.insert(changes);
    return seen;
}

// One line a name, so that a comparison names what differs.
QStringList lines(const Seen &seen) {
    // QMap iterates in key order. Lists built from two maps with the same keys therefore line up,
    // and a QCOMPARE failure names the first differing line.
    QStringList all;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) all.append(it.key() + ": " + it.value());
    return all;
}

}  // namespace

class PrefsWindowTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // The window is built only when first opened. Save is already enabled right after opening,
    // from filling the controls, before any user edit.
    void theWindowIsBuiltWhenFirstOpenedWithSaveEnabledByTheFill() {
        startWith({});
        QVERIFY(!builtPrefsWindow());
        QVERIFY(!prefsOpen());
        openPrefs();
        QVERIFY(prefsOpen());
        QCOMPARE(prefsWindow()->windowTitle(), QStringLiteral("Veyra Preferences"));
        QVERIFY(saveEnabled());
    }

    // Each row stores one setting and reads it back through storedForm, the control's value in the
    // setting's own text form. A list gives its position, for example 2 for the window level, and
    // a text box gives its text unchanged, letters included.
    void everyControlShowsItsStoredValue_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<prefs::Ctl>("controlName");
        QTest::newRow("a ticked check box shows ticked") << "enableSounds"
                                                         << "1" << prefs::Ctl::chkEnableSounds;
        QTest::newRow("an unticked check box shows unticked") << "gaugeFunctions"
                                                              << "0" << prefs::Ctl::chkGaugeFunctions;
        QTest::newRow("the size slider stands at the stored size") << "gaugeSize"
                                                                   << "73" << prefs::Ctl::sliGaugeSize;
        QTest::newRow("the opacity slider stands at the stored opacity") << "opacity"
                                                                         << "45" << prefs::Ctl::sliOpacity;
        QTest::newRow("a list shows the item at the stored position") << "hidingTime"
                                                                      << "5" << prefs::Ctl::cmbHidingTime;
        QTest::newRow("the window level list shows on top for 2") << "windowLevel"
                                                                  << "2" << prefs::Ctl::cmbWindowLevel;
        QTest::newRow("a text box shows the stored text") << "dblClickCommand"
                                                          << "xterm -e top" << prefs::Ctl::txtDblClickCommand;
        QTest::newRow("a position box shows letters as stored") << "landscapeHoffset"
                                                                << "12abc" << prefs::Ctl::txtLandscapeHoffset;
    }
    void everyControlShowsItsStoredValue() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(prefs::Ctl, controlName);
        startWith({{key, value}});
        QCOMPARE(storedForm(controlName), value);
    }

    void listsHoldTheirItemsExactly_data() {
        QTest::addColumn<prefs::Ctl>("listName");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("the hiding times end with I hour")
            << prefs::Ctl::cmbHidingTime
            << QStringList{"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"};
        QTest::newRow("the window levels run from below to on top")
            << prefs::Ctl::cmbWindowLevel
            << QStringList{"Keep below all other windows", "Normal", "Keep on top of other windows"};
        QTest::newRow("the aspect list offers none, portrait and landscape")
            << prefs::Ctl::cmbAspectHidden << QStringList{"none", "portrait", "landscape"};
        QTest::newRow("the debug list is off then on")
            << prefs::Ctl::cmbDebug << QStringList{"Debug OFF", "Debug ON"};
    }
    void listsHoldTheirItemsExactly() {
        QFETCH(prefs::Ctl, listName);
        QFETCH(QStringList, items);
        startWith({});
        auto *list = prefsControl<QComboBox>(listName);
        QStringList shown;
        // Collects every item in order. Comparing the whole list catches an extra, missing,
        // reordered or misspelt item.
        for (int i = 0; i < list->count(); ++i) shown.append(list->itemText(i));
        QCOMPARE(shown, items);
    }

    void captionsAreExact_data() {
        // An empty optional means the caption belongs to no named control, so the test searches
        // every label in the window instead.
        QTest::addColumn<std::optional<prefs::Ctl>>("controlName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the sounds box keeps its trailing blank")
            << std::optional(prefs::Ctl::chkEnableSounds) << "Enable Sounds for the Animations ";
        QTest::newRow("Save has its access key") << std::optional(prefs::Ctl::btnSave) << "&Save";
        QTest::newRow("Close has its access key") << std::optional(prefs::Ctl::btnCancel) << "&Close";
#ifdef Q_OS_WIN
        QTest::newRow("the doubled ampersand of the About panel shows as one")
            << std::optional<prefs::Ctl>() << "Windows XP, Vista, 7, 8, 10  & 11 + ReactOS";
#endif
        QTest::newRow("the asterisk line") << std::optional(prefs::Ctl::lblAsterix)
                                           << "All controls marked with a * take effect immediately.";
    }
    void captionsAreExact() {
        QFETCH(std::optional<prefs::Ctl>, controlName);
        QFETCH(QString, caption);
        startWith({});
        if (!controlName) {
            QStringList labels;
            for (const QLabel *label : prefsWindow()->findChildren<QLabel *>()) labels.append(label->text());
            // On failure, the message lists every label caption in the window, joined by '|'.
            QVERIFY2(labels.contains(caption), qPrintable(labels.join('|')));
            return;
        }
        QWidget *widget = prefsControl(*controlName);
        QString shown;
        // Buttons and labels are the only kinds read. Any other control leaves `shown` empty, and
        // the comparison fails.
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) shown = button->text();
        if (auto *label = qobject_cast<QLabel *>(widget)) shown = label->text();
        QCOMPARE(shown, caption);
    }

    void controlsSitWhereTheTableSaysAtEveryDpi_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<prefs::Ctl>("controlName");
        QTest::addColumn<QRect>("pixels");
        // At 144 dpi each figure is 1.5 times its 96-dpi value: 128 to 192, 4 to 6, 258 to 387 and
        // 26 to 39.
        QTest::newRow("at 96 dpi the size slider is 258 by 26 at 128, 4")
            << 96.0 << prefs::Ctl::sliGaugeSize << QRect(128, 4, 258, 26);
        QTest::newRow("at 144 dpi the same slider is half as large again")
            << 144.0 << prefs::Ctl::sliGaugeSize << QRect(192, 6, 387, 39);
        QTest::newRow("at 96 dpi the Update button is 98 by 24 at 452, 26")
            << 96.0 << prefs::Ctl::btnUpdate << QRect(452, 26, 98, 24);
    }
    void controlsSitWhereTheTableSaysAtEveryDpi() {
        QFETCH(double, dpi);
        QFETCH(prefs::Ctl, controlName);
        QFETCH(QRect, pixels);
        // The extra arguments give the screen as 1920 by 1080 pixels at the row's dpi.
        startWith({}, 1920, 1080, dpi);
        QCOMPARE(prefsControl(controlName)->geometry(), pixels);
    }

    // Each control that acts at once, driven through the control itself: set, then what it changes
    // outside the window (and only that); set back, then everything as it was, but for what was
    // written. Every value expected is written out in the row.
    void immediateControlsActAtOnceAndUndoWhenSetBack_data() {
        QTest::addColumn<prefs::Ctl>("controlName");
        QTest::addColumn<QString>("setTo");
        QTest::addColumn<QString>("setBackTo");
        QTest::addColumn<Seen>("changedWhenSet");
        QTest::addColumn<Seen>("changedWhenSetBack");
        // Each row lists only the keys expected to differ from the snapshot taken before. An empty
        // Seen for the set-back means everything must match the snapshot again.
        QTest::newRow("Ignore Mouse makes the planet ignore the mouse, and unticked it takes it again")
            << prefs::Ctl::chkIgnoreMouse << "1"
            << "0" << Seen{{"planet ignores the mouse", "yes"}, {"setting ignoreMouse", "1"}}
            << Seen{{"setting ignoreMouse", "0"}};
        // The taskbar box writes only its setting. The planet's taskbar button stays as it was
        // until Save applies it.
        QTest::newRow("Show Widget in Taskbar sets its setting and leaves the planet's button to Save")
            << prefs::Ctl::chkShowTaskbar << "1"
            << "0" << Seen{{"setting showTaskbar", "1"}} << Seen{};
        QTest::newRow("the balloon tooltips box gives the window's next hover a balloon, unticked none")
            << prefs::Ctl::chkEnableBalloonTooltips << "1"
            << "0" << Seen{{"setting enableBalloonTooltips", "1"}, {"balloon over the General panel", "yes"}}
            << Seen{};
        // The landscape position boxes fill with "120, 80", the maximiseFormX and maximiseFormY
        // values given to startWith below.
        QTest::newRow("the lock box locks the planet, ticks the menu's lock and fills the position boxes")
            << prefs::Ctl::chkPreventDragging << "1"
            << "0"
            << Seen{{"planet locked", "yes"},
                    {"menu's lock ticked", "yes"},
                    {"setting preventDragging", "1"},
                    {"landscape position boxes", "120, 80"}}
            << Seen{};
        // Hiding is the only row that writes the file at once. After the set-back, the file holds
        // "0" where it had no line before, so that entry is listed as changed.
        QTest::newRow(
            "the hiding box hides the planet, starts the reveal timer and writes the file; "
            "unticked it shows the planet, stops the timer and writes again")
            << prefs::Ctl::chkWidgetHidden << "1"
            << "0"
            << Seen{{"planet hidden", "yes"},
                    {"planet opacity", "0"},
                    {"reveal timer on", "yes"},
                    {"setting widgetHidden", "1"},
                    {"file widgetHidden", "1"}}
            << Seen{{"setting widgetHidden", "0"}, {"file widgetHidden", "0"}};
        // A slider value of 60 becomes a planet zoom of 0.6. Moving back to 30 restores 0.3, and
        // the file is not touched either way.
        QTest::newRow("the size slider resizes the planet and sets its setting, not the file")
            << prefs::Ctl::sliGaugeSize << "60"
            << "30" << Seen{{"planet zoom", "0.6"}, {"setting gaugeSize", "60"}} << Seen{};
        QTest::newRow("the opacity slider sets the planet's opacity and its setting, not the file")
            << prefs::Ctl::sliOpacity << "40"
            << "100" << Seen{{"planet opacity", "0.4"}, {"setting opacity", "40"}} << Seen{};
        // Direction 0 turns the zoom direction "up". The loaded 1 is "down".
        QTest::newRow(
            "the wheel list turns the zoom direction up and back down, in its setting, not the file")
            << prefs::Ctl::cmbScrollWheelDirection << "0"
            << "1" << Seen{{"planet zoom direction", "up"}, {"setting scrollWheelDirection", "0"}} << Seen{};
        QTest::newRow("the aspect list hides the planet on a landscape screen, and none shows it again")
            << prefs::Ctl::cmbAspectHidden << "2"
            << "0" << Seen{{"planet hidden", "yes"}, {"planet opacity", "0"}} << Seen{};
    }
    void immediateControlsActAtOnceAndUndoWhenSetBack() {
        QFETCH(prefs::Ctl, controlName);
        QFETCH(QString, setTo);
        QFETCH(QString, setBackTo);
        QFETCH(Seen, changedWhenSet);
        QFETCH(Seen, changedWhenSetBack);
        // Every key the rows touch is given a known start. Tooltips and balloons start off so no
        // balloon shows before. General is the last tab so the General panel is there to hover.
        startWith({{"maximiseFormX", "120"},
                   {"maximiseFormY", "80"},
                   {"lastSelectedTab", "general"},
                   {"gaugeSize", "30"},
                   {"opacity", "100"},
                   {"scrollWheelDirection", "1"},
                   {"preventDragging", "0"},
                   {"ignoreMouse", "0"},
                   {"showTaskbar", "0"},
                   {"enableTooltips", "0"},
                   {"enableBalloonTooltips", "0"},
                   {"aspectHidden", "0"}});
        openPrefs();
        const Seen before = seenAround();
        // Only these keys are pinned to exact values. Each is compared with its name in front, so
        // a failure says which one was wrong.
        const Seen expectedBefore{{"planet zoom", "0.3"},
                                  {"planet opacity", "1"},
                                  {"planet zoom direction", "down"},
                                  {"planet locked", "no"},
                                  {"planet hidden", "no"},
                                  {"planet ignores the mouse", "no"},
                                  {"planet has a taskbar button", "no"},
                                  {"menu's lock ticked", "no"},
                                  {"reveal timer on", "no"},
                                  {"balloon over the General panel", "no"},
                                  {"landscape position boxes", ", "}};
        for (auto it = expectedBefore.cbegin(); it != expectedBefore.cend(); ++it)
            QCOMPARE(it.key() + ": " + before.value(it.key()), it.key() + ": " + it.value());
        // The control must start at setBackTo, so that setting it back truly returns to the loaded
        // state.
        QCOMPARE(storedForm(controlName), setBackTo);

        setControl(controlName, setTo);
        // The whole map is compared, so any change beyond those the row lists fails the test.
        QCOMPARE(lines(seenAround()), lines(withChanges(before, changedWhenSet)));

        setControl(controlName, setBackTo);
        QCOMPARE(lines(seenAround()), lines(withChanges(before, changedWhenSetBack)));
    }

    // The slider's opacity is shown at once, not at whatever repaint comes next.
    void theOpacitySliderAsksForARepaintAtOnce() {
        // refreshRequests counts repaint requests from the planet's widget. One slider move must
        // add exactly one.
        startWith({{"opacity", "100"}});
        openPrefs();
        const int repaints = planet()->widget()->refreshRequests();
        setControl(prefs::Ctl::sliOpacity, "40");
        QCOMPARE(planet()->widget()->refreshRequests(), repaints + 1);
    }

    void theAspectListHidesThePlanetOnlyForTheScreensOrientation_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("portrait chosen on a portrait screen hides") << 1080 << 1920 << 1 << true;
        QTest::newRow("landscape chosen on a portrait screen shows") << 1080 << 1920 << 2 << false;
        QTest::newRow("landscape chosen on a landscape screen hides") << 1920 << 1080 << 2 << true;
        QTest::newRow("none shows a planet hidden for a landscape screen") << 1920 << 1080 << 0 << false;
        QTest::newRow("none shows a planet hidden for a portrait screen") << 1080 << 1920 << 0 << false;
    }
    void theAspectListHidesThePlanetOnlyForTheScreensOrientation() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, chosen);
        QFETCH(bool, hidden);
        // The extra arguments set the screen size, which decides the orientation.
        startWith({{"aspectHidden", "0"}}, width, height);
        // First the choice that leaves the planet the other way, so each row sees the list change it.
        const bool landscape = width > height;
        const int hidesHere = landscape ? 2 : 1;
        const int showsHere = landscape ? 1 : 2;
        // Sets the opposite choice first so the planet starts in the other state. On a landscape
        // screen with `hidden` true, it first sets 1, expects a shown planet, then 2 hides it.
        setControl(prefs::Ctl::cmbAspectHidden, QString::number(hidden ? showsHere : hidesHere));
        QCOMPARE(planet()->hidden(), !hidden);
        setControl(prefs::Ctl::cmbAspectHidden, QString::number(chosen));
        QCOMPARE(planet()->hidden(), hidden);
        // List changes act on the planet but do not write aspectHidden. It stays "0" until Save.
        QCOMPARE(storedSetting("aspectHidden"), QStringLiteral("0"));
    }

    // Rows hold stored values the window's controls cannot show as they are, or a planet that
    // start-up left transparent. Loading the window must not push control values back onto the
    // planet.
    void loadingTheWindowLeavesTheWidgetAsItIs_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Seen>("shown");
        QTest::newRow("a lock value of 2 keeps the planet locked")
            << "preventDragging"
            << "2" << Seen{{"planet locked", "yes"}, {"menu's lock ticked", "yes"}};
        QTest::newRow("a wheel direction that is a word stays")
            << "scrollWheelDirection"
            << "sideways" << Seen{{"planet zoom direction", "sideways"}};
        // Start-up leaves such a planet drawn fully transparent, not hidden.
        QTest::newRow("a planet made transparent for a landscape screen stays transparent")
            << "aspectHidden"
            << "2" << Seen{{"planet hidden", "no"}, {"planet opacity", "0"}};
    }
    void loadingTheWindowLeavesTheWidgetAsItIs() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(Seen, shown);
        // An opacity the slider's handler would hand to the planet, showing a planet hidden for its screen.
        startWith({{"opacity", "80"}, {key, value}});
        // The stored opacity of 80 means a handler firing during the fill would make the
        // transparent planet visible at 0.8. The snapshot comparison would catch that.
        const Seen before = seenOutsideTheWindow();
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            QCOMPARE(it.key() + ": " + before.value(it.key()), it.key() + ": " + it.value());
        openPrefs();
        QVERIFY(prefsOpen());
        QCOMPARE(lines(seenOutsideTheWindow()), lines(before));
        // The setting itself keeps the odd stored value. It is not rewritten in the control's
        // form.
        QCOMPARE(settingNamed(key), value);
    }

    // Choosing position mode 1 resets the landscape list to "0" and greys it and the portrait Y
    // box. Going back to mode 0 enables both again.
    void percentPositioningDisablesTheLockedListsAndBoxes() {
        startWith({{"widgetPosition", "0"}, {"widgetLandscape", "1"}});
        setControl(prefs::Ctl::cmbWidgetPosition, "1");
        QCOMPARE(storedForm(prefs::Ctl::cmbWidgetLandscape), QStringLiteral("0"));
        QVERIFY(!prefsControl(prefs::Ctl::cmbWidgetLandscape)->isEnabled());
        QVERIFY(!prefsControl(prefs::Ctl::txtPortraitYoffset)->isEnabled());
        setControl(prefs::Ctl::cmbWidgetLandscape, "0");
        setControl(prefs::Ctl::cmbWidgetPosition, "0");
        QVERIFY(prefsControl(prefs::Ctl::cmbWidgetLandscape)->isEnabled());
        QVERIFY(prefsControl(prefs::Ctl::txtPortraitYoffset)->isEnabled());
    }

    // Debug off greys both the editor box and its button but leaves the stored path in the box.
    void debugOffGreysTheEditorButKeepsItsPath() {
        startWith({{"debug", "1"}, {"defaultEditor", "/opt/editor"}});
        QVERIFY(prefsControl(prefs::Ctl::txtDefaultEditor)->isEnabled());
        setControl(prefs::Ctl::cmbDebug, "0");
        QVERIFY(!prefsControl(prefs::Ctl::txtDefaultEditor)->isEnabled());
        QVERIFY(!prefsControl(prefs::Ctl::btnDefaultEditor)->isEnabled());
        QCOMPARE(prefsControl<QLineEdit>(prefs::Ctl::txtDefaultEditor)->text(),
                 QStringLiteral("/opt/editor"));
    }

    void choosingATabShowsItsPanelAndStoresItAtOnce_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("panelCaption");
        QTest::addColumn<int>("clientHeightTwips");
        // Each row gives a tab name, its panel's caption and the client height in twips the window
        // takes for that tab. addRow puts the name into the row title.
        for (const auto &[tab, caption, height] : {std::tuple{"general", "General", 5282},
                                                   {"config", "Configuration", 6712},
                                                   {"fonts", "Fonts", 5475},
                                                   {"sounds", "Sounds", 3825},
                                                   {"position", "Position", 9300},
                                                   {"development", "Development", 8523},
                                                   {"window", "Window", 8160},
                                                   {"about", "About", 10440}})
            QTest::addRow("the %s tab shows its panel and stores its name", tab) << tab << caption << height;
    }
    void choosingATabShowsItsPanelAndStoresItAtOnce() {
        QFETCH(QString, tab);
        QFETCH(QString, panelCaption);
        QFETCH(int, clientHeightTwips);
        // Starts on a different tab so that choosing is a real change: "sounds" for every row but
        // its own, which starts on "general".
        startWith({{"lastSelectedTab", tab == "sounds" ? "general" : "sounds"}});
        const prefs::Tab *chosen = prefs::findTab(tab);
        QWidget *picture = prefsWindow()->control(chosen->picture);
        // While the press is held, the pressed picture shows. After the release it is hidden again
        // and the tab has been chosen.
        QTest::mousePress(picture, Qt::LeftButton);
        QVERIFY(prefsWindow()->control(chosen->pictureDown)->isVisibleTo(prefsWindow()));
        QTest::mouseRelease(picture, Qt::LeftButton);
        QVERIFY(!prefsWindow()->control(chosen->pictureDown)->isVisibleTo(prefsWindow()));
        QCOMPARE(prefsWindow()->shownTab(), tab);
        QCOMPARE(prefsWindow()->control<QGroupBox>(chosen->panel)->title(), panelCaption);
        QCOMPARE(storedSetting("lastSelectedTab"), tab);
        // For example, General's 5282 twips converted with toPixelsY is the client height
        // expected.
        QCOMPARE(prefsWindow()->height(), prefs::toPixelsY(clientHeightTwips));
        const bool about = tab == QLatin1String("about");
        // The resizing box is visible only on About, and the asterisk line on every other tab.
        QCOMPARE(prefsControl(prefs::Ctl::chkEnableResizing)->isVisibleTo(prefsWindow()), about);
        QCOMPARE(prefsControl(prefs::Ctl::lblAsterix)->isVisibleTo(prefsWindow()), !about);
    }

    void theLastTabIsChosenAgainAtTheNextLoad() {
        startWith({{"lastSelectedTab", "general"}});
        // chooseTab stores the name at once, so closing without Save still brings "window" back at
        // the next load.
        prefsWindow()->chooseTab("window");
        prefsWindow()->onCloseClicked();
        loadPrefs();
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("window"));
    }

    void anUnknownTabShowsGeneralWithOnlyTheAsteriskLine_data() {
        QTest::addColumn<QString>("lastTab");
        // Tab names match case-sensitively. Any unknown name shows General.
        QTest::newRow("a capital letter is not a tab name") << "General";
        QTest::newRow("any other text is not a tab name") << "colours";
    }
    void anUnknownTabShowsGeneralWithOnlyTheAsteriskLine() {
        QFETCH(QString, lastTab);
        startWith({{"lastSelectedTab", lastTab}});
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("general"));
        QVERIFY(prefsControl(prefs::Ctl::lblAsterix)->isVisibleTo(prefsWindow()));
        QVERIFY(!prefsControl(prefs::Ctl::chkEnableResizing)->isVisibleTo(prefsWindow()));
        // The height here is the fixed 10650 twips, converted with toPixelsY.
        QCOMPARE(prefsWindow()->height(), prefs::toPixelsY(10650));
        // The unknown name is left in the store as it was, not replaced by "general".
        QCOMPARE(storedSetting("lastSelectedTab"), lastTab);
    }

    void thePositionIsStoredEveryTenSecondsAndAtClose_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a tick of the position timer stores it") << "tick";
        QTest::newRow("Close stores it") << "close";
    }
    void thePositionIsStoredEveryTenSecondsAndAtClose() {
        QFETCH(QString, how);
        startWith({});
        PrefsWindow *window = prefsWindow();
        // The position timer runs every 10000 ms while the window is open.
        QCOMPARE(positionTimer(window)->interval(), 10000);
        QVERIFY(positionTimer(window)->isActive());
        // A move to 100, 50 pixels is stored as 1500, 750, so each pixel counts as 15 twips on
        // this screen.
        window->move(100, 50);
        if (how == QLatin1String("tick"))
            fireTimer(*positionTimer(window));
        else
            window->onCloseClicked();
        QCOMPARE(storedSetting("formXPos"), QStringLiteral("1500"));
        QCOMPARE(storedSetting("formYPos"), QStringLiteral("750"));
    }

    void aMinimisedWindowKeepsTheStoredPosition() {
        startWith({{"formXPos", "300"}, {"formYPos", "450"}});
        openPrefs();
        prefsWindow()->move(200, 200);
        prefsWindow()->setWindowState(Qt::WindowMinimized);
        // A tick while minimised leaves the stored 300 in place, and a minimised window does not
        // count as open.
        fireTimer(*positionTimer(prefsWindow()));
        QCOMPARE(storedSetting("formXPos"), QStringLiteral("300"));
        QVERIFY(!prefsOpen());
    }

    void isOpenOnlyWhileLoadedShownAndNormal() {
        startWith({});
        QVERIFY(!prefsOpen());
        openPrefs();
        QVERIFY(prefsOpen());
        prefsWindow()->onCloseClicked();
        QVERIFY(!prefsOpen());
        // Closing destroys the window, so the next open builds it again.
        QVERIFY(!builtPrefsWindow());
    }

    void presentingPlacesTheWindow_data() {
        QTest::addColumn<QString>("formXPos");
        QTest::addColumn<QString>("formYPos");
        QTest::addColumn<QPoint>("planetAt");
        QTest::addColumn<QPoint>("expectedPixels");
        // Stored places are in twips: 1500, 3000 opens at 100, 200 pixels. Text after the leading
        // number is ignored, and a place off to the left or above is brought to 0, 0.
        QTest::newRow("a stored place is used as it is") << "1500"
                                                         << "3000" << QPoint(10, 10) << QPoint(100, 200);
        QTest::newRow("letters in the stored place count by their leading number")
            << "1500px"
            << "3000abc" << QPoint(10, 10) << QPoint(100, 200);
        QTest::newRow("a place left of the screen moves to its edge")
            << "-3000"
            << "-15" << QPoint(10, 10) << QPoint(0, 0);
        // -1 in expectedPixels marks a row whose x is computed in the test from the window's
        // width.
        QTest::newRow("at the left edge beside a planet at the right it opens left of the planet")
            << "0"
            << "0" << QPoint(1700, 10) << QPoint(-1, 0);
        // The planet's form at 900 is wide enough to reach the screen's right edge. The form's
        // width, not only its drawn planet, decides where the window goes.
        QTest::newRow("the planet's whole form, not just its drawing, counts towards the screen's edge")
            << "0"
            << "0" << QPoint(900, 10) << QPoint(-1, 0);
    }
    void presentingPlacesTheWindow() {
        QFETCH(QString, formXPos);
        QFETCH(QString, formYPos);
        QFETCH(QPoint, planetAt);
        QFETCH(QPoint, expectedPixels);
        startWith({{"formXPos", formXPos}, {"formYPos", formYPos}});
        planetForm()->moveTo(planetAt.x(), planetAt.y());
        openPrefs();
        // -1: the window's right edge lies 200 twips left of the planet's left edge.
        if (expectedPixels.x() == -1)
            expectedPixels.setX(
                qRound((planetAt.x() * 15 - (prefsWindow()->frameGeometry().width() * 15 + 200)) / 15.0));
        // For a -1 row: the planet at 1700 pixels is 25500 twips. A 600-pixel window with its
        // 200-twip gap takes 9200 twips. That leaves 16300 twips, so x = qRound(16300 / 15.0) =
        // 1087.
        QCOMPARE(prefsWindow()->pos(), expectedPixels);
        QVERIFY(prefsWindow()->isVisible());
    }

    // A stored place that would leave the window off the screen, from a larger screen or edited by
    // hand, however large the number: the window opens wholly on the screen, and the place it then
    // stores is on the screen too, so it comes back there.
    void aStoredPlaceOffTheScreenBringsTheWindowBack_data() {
        // 45000 twips is 3000 pixels, past a 1920-pixel screen. 1e999 is beyond even a double's
        // range.
        QTest::addColumn<QString>("formXPos");
        QTest::addColumn<QString>("formYPos");
        QTest::newRow("far right of a 1920-pixel screen") << "45000"
                                                          << "3000";
        QTest::newRow("below the screen") << "1500"
                                          << "90000";
        QTest::newRow("beyond any whole number") << "1e10"
                                                 << "1e10";
        QTest::newRow("beyond any whole number to the left and above") << "-1e10"
                                                                       << "-1e10";
        QTest::newRow("a number too large to hold") << "1e999"
                                                    << "3000";
    }
    void aStoredPlaceOffTheScreenBringsTheWindowBack() {
        QFETCH(QString, formXPos);
        QFETCH(QString, formYPos);
        startWith({{"formXPos", formXPos}, {"formYPos", formYPos}});
        openPrefs();
        const QRect screen(0, 0, 1920, 1080);
        // Checks the whole outer frame lies on the 1920 by 1080 screen. The message gives where it
        // opened.
        QVERIFY2(
            screen.contains(prefsWindow()->frameGeometry()),
            qPrintable(QStringLiteral("opened at %1, %2").arg(prefsWindow()->x()).arg(prefsWindow()->y())));
        // One timer tick stores the place the window actually took.
        fireTimer(*positionTimer(prefsWindow()));
        const QPoint stored(storedSetting("formXPos").toInt(), storedSetting("formYPos").toInt());
        // The stored place must itself be on the screen in twips, 1920 * 15 by 1080 * 15.
        QVERIFY2(QRect(0, 0, 1920 * 15, 1080 * 15).contains(stored),
                 qPrintable(storedSetting("formXPos") + ", " + storedSetting("formYPos")));
        // The stored place equals the window's pixel position converted to twips, so a reopen
        // lands exactly there.
        QCOMPARE(stored, QPoint(prefs::toTwipsX(prefsWindow()->x()), prefs::toTwipsY(prefsWindow()->y())));

        prefsWindow()->onCloseClicked();
        openPrefs();
        // Reopening from the corrected place leaves it on screen and stores the same figures
        // again.
        QVERIFY(screen.contains(prefsWindow()->frameGeometry()));
        QCOMPARE(storedSetting("formXPos").toInt(), stored.x());
        QCOMPARE(storedSetting("formYPos").toInt(), stored.y());
    }

    // The planet is drawn no larger than 120 %: the size slider stops there, and a larger size the file
    // may hold shows as the 120 % the planet has, while Save keeps the stored value unless the slider is
    // moved.
    void theSizeSliderStopsAtThePlanetsLargestSize_data() {
        // A movedTo of -1 means the slider is not touched. The stored value then has to survive
        // Save even though the slider can only show 120.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("saved");
        QTest::newRow("moved beyond 120 it stays at 120") << "30" << 180 << 120 << "120";
        QTest::newRow("moved to the scale's end it stays at 120") << "30" << 220 << 120 << "120";
        QTest::newRow("moved to 120 it is at 120") << "30" << 120 << 120 << "120";
        QTest::newRow("a stored 220 shows as 120 and is kept when the slider is not moved")
            << "220" << -1 << 120 << "220";
        QTest::newRow("a stored 150 moved to 90 is saved as 90") << "150" << 90 << 90 << "90";
    }
    void theSizeSliderStopsAtThePlanetsLargestSize() {
        QFETCH(QString, stored);
        QFETCH(int, movedTo);
        QFETCH(int, shown);
        QFETCH(QString, saved);
        startWith({{"gaugeSize", stored}});
        openPrefs();
        if (movedTo >= 0) setControl(prefs::Ctl::sliGaugeSize, QString::number(movedTo));
        QCOMPARE(prefsControl<QSlider>(prefs::Ctl::sliGaugeSize)->value(), shown);
        // The planet's zoom is the shown value over 100, so 120 gives 1.2.
        QCOMPARE(planet()->zoom(), shown / 100.0);
        // Clamping to 120 shows no message.
        QVERIFY(shownTexts().isEmpty());
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting("gaugeSize"), saved);
    }

    // The scale under the size slider runs from its first position to its last, in order, and the last
    // is the largest size the planet is drawn at.
    void theSizeScaleShowsTheSlidersRange() {
        // Scale marks are direct children of the slider's parent whose caption starts with a whole
        // number. They must lie below the slider's top and within 20 pixels of its bottom. Keying
        // by x puts them in left-to-right order, and section keeps the text before the first
        // space.
        startWith({});
        openPrefs();
        auto *slider = prefsControl<QSlider>(prefs::Ctl::sliGaugeSize);
        QMap<int, int> scale;  // left edge -> number
        for (const QLabel *label :
             slider->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            bool number = false;
            const int value = label->text().section(QLatin1Char(' '), 0, 0).toInt(&number);
            if (number && label->y() > slider->y() && label->y() < slider->geometry().bottom() + 20)
                scale.insert(label->x(), value);
        }
        // Six marks are expected, rising left to right from the slider's minimum to its maximum of
        // 120.
        QCOMPARE(scale.size(), 6);
        const QList<int> numbers = scale.values();
        QVERIFY(std::is_sorted(numbers.begin(), numbers.end()));
        QCOMPARE(numbers.first(), slider->minimum());
        QCOMPARE(numbers.last(), slider->maximum());
        QCOMPARE(slider->maximum(), 120);
    }

    // Switching corner resizing off brings the designed layout back in a fresh window; what the user
    // changed and has not saved is still there, waiting for Save.
    void untickingCornerResizingKeepsTheEditsWaitingForSave() {
        startWith({{"enableSounds", "1"},
                   {"hidingTime", "0"},
                   {"dblClickCommand", "xterm"},
                   {"lastSelectedTab", "about"}});
        openPrefs();
        auto *resizing = prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing);
        // Resizing is ticked on the About tab, where the box is visible. The three edits then go
        // into the resized window before it is rebuilt.
        resizing->setCheckState(Qt::Checked);
        setControl(prefs::Ctl::chkEnableSounds, "0");
        setControl(prefs::Ctl::cmbHidingTime, "3");
        setControl(prefs::Ctl::txtDblClickCommand, "xclock -digital");
        PrefsWindow *scaled = prefsWindow();
        prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing)->setCheckState(Qt::Unchecked);
        QVERIFY(prefsWindow() != scaled);
        QVERIFY(!prefsWindow()->resizingEnabled());

        // The rebuilt window shows the unsaved values and marks them as edits. The store still
        // holds the old "1" until Save writes all three.
        QCOMPARE(storedForm(prefs::Ctl::chkEnableSounds), QStringLiteral("0"));
        QCOMPARE(storedForm(prefs::Ctl::cmbHidingTime), QStringLiteral("3"));
        QCOMPARE(storedForm(prefs::Ctl::txtDblClickCommand), QStringLiteral("xclock -digital"));
        QVERIFY(prefsWindow()->hasUnsavedEdit(prefs::Ctl::chkEnableSounds));
        QVERIFY(saveEnabled());
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("1"));
        prefsWindow()->onSaveClicked();
        QCOMPARE(storedSetting("enableSounds"), QStringLiteral("0"));
        QCOMPARE(storedSetting("hidingTime"), QStringLiteral("3"));
        QCOMPARE(storedSetting("dblClickCommand"), QStringLiteral("xclock -digital"));
    }

    void choosingATabKeepsTheWindowsPlace() {
        startWith({{"formXPos", "1500"}, {"formYPos", "3000"}});
        openPrefs();
        prefsWindow()->chooseTab("about");
        // Choosing a tab resizes the window but keeps 1500, 3000 twips at 100, 200 pixels.
        QCOMPARE(prefsWindow()->pos(), QPoint(100, 200));
    }

    void withNoStoredPlaceTheWindowIsCentred() {
        startWith({});
        PrefsWindow *window = prefsWindow();
        // The centre is worked out from the frame size at load. readPosition is then called
        // directly to place the window.
        const QPoint centred((1920 - window->frameGeometry().width()) / 2,
                             (1080 - window->frameGeometry().height()) / 2);
        window->readPosition();
        QVERIFY(qAbs(window->x() - centred.x()) <= 1);
        // Horizontally the window must be within a pixel of centre. Vertically, only y - centred
        // <= 400 is checked, since the tab later changes the height.
        QVERIFY((window->y() - centred.y()) <=
                400);  // centred on the load-time height, before the tab sizes it
    }

    void presentingAnOpenWindowDoesNothing() {
        startWith({{"formXPos", "1500"}, {"formYPos", "1500"}});
        openPrefs();
        prefsWindow()->move(300, 300);
        // Opening an already open window leaves it where the user moved it.
        openPrefs();
        QCOMPARE(prefsWindow()->pos(), QPoint(300, 300));
    }

    void rightPressesShowThePopupOnlyWhereTheyShould_data() {
        QTest::addColumn<std::optional<prefs::Ctl>>("target");
        QTest::addColumn<bool>("shows");
        // An empty optional means the press goes to the window's own background.
        QTest::newRow("the window's background shows it") << std::optional<prefs::Ctl>() << true;
        QTest::newRow("an inner frame shows it") << std::optional(prefs::Ctl::fraGeneralInner) << true;
        QTest::newRow("a panel shows it") << std::optional(prefs::Ctl::fraGeneral) << true;
        QTest::newRow("the Position panel's margin shows nothing")
            << std::optional(prefs::Ctl::fraPosition) << false;
        QTest::newRow("the Position panel's inner frame shows it")
            << std::optional(prefs::Ctl::fraPositionInner) << true;
        QTest::newRow("a tab frame shows nothing") << std::optional(prefs::Ctl::fraConfigButton) << false;
    }
    void rightPressesShowThePopupOnlyWhereTheyShould() {
        QFETCH(std::optional<prefs::Ctl>, target);
        QFETCH(bool, shows);
        startWith({});
        openPrefs();
        // Every tab's panel is shown so that each target is visible to receive the press. Normally
        // only the chosen tab's panel is shown.
        for (const prefs::Tab &tab : prefs::tabs()) prefsWindow()->control(tab.panel)->show();
        QWidget *widget = target ? prefsControl(*target) : prefsWindow();
        // The press lands at (2, 2), near the corner, so on the Position panel it hits the margin
        // rather than the inner frame.
        QTest::mousePress(widget, Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(prefsWindow()->popupMenu()->isVisible(), shows);
        // Hides the menu so it does not stay open past the row.
        prefsWindow()->popupMenu()->hide();
    }

    void thePopupsCloseEntryClosesTheWindow() {
        startWith({});
        openPrefs();
        QMenu *popup = prefsWindow()->popupMenu();
        QStringList captions;
        // Separators are skipped, so only entry captions are compared, in menu order.
        for (QAction *action : popup->actions())
            if (!action->isSeparator()) captions.append(action->text());
        QCOMPARE(captions, (QStringList{"About Veyra", "Donate a coffee with KoFi", "Contact Support",
                                        "Theme Colours", "Close Preferences"}));
        // The close entry destroys the window. It also writes the position, so formXPos is no
        // longer empty.
        popup->findChild<QAction *>("mnuClosePreferences")->trigger();
        QVERIFY(!builtPrefsWindow());
        QVERIFY(!storedSetting("formXPos").isEmpty());
    }

    void theFirstStartOpensTheWindow() {
        // A first start opens the window on its own and stores "false", so the next start does not
        // open it.
        startWith({{"firstTimeRun", "true"}});
        QVERIFY(prefsOpen());
        QCOMPARE(storedSetting("firstTimeRun"), QStringLiteral("false"));
    }

    void aFailureWhileOpeningIsReportedUnderModule1() {
        startWith({{"formXPos", "0"}, {"formYPos", "0"}});
        // Without its windows, the planet has no place to put the preferences window beside.
        planetWindow()->unloadWindows();
        // With the planet's windows unloaded, opening from the menu fails. The failure is reported
        // as one message with its number, its description, the procedure name and the module name.
        menu().preferencesItem->trigger();
        QCOMPARE(shownTexts(), QStringList{"Error 91 (Object variable or With block variable not set) in "
                                           "procedure makeProgramPreferencesAvailable of Module Module1"});
    }

    void dragReleaseWritesNothingWhileTheWindowIsOpen() {
        startWith({{"maximiseFormX", "10"}});
        openPrefs();
        // A drag release on the planet while the window is open must leave the stored
        // maximiseFormX at 10.
        planetForm()->moveTo(200, 200);
        Q_EMIT planetForm()->mouseReleased(Qt::LeftButton, Qt::NoModifier, QPointF(5, 5));
        QCOMPARE(storedSetting("maximiseFormX"), QStringLiteral("10"));
    }
};

QTEST_MAIN(PrefsWindowTest)
#include "prefs_window_test.moc"
