// Applying the settings to the widget, its window and its menu: hiding time, editor item, wheel
// direction, taskbar button, lock, window level and opacity.
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>

#include "app/placement.h"
#include "platform/runtime/widget_base.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;
using Level = rt::WidgetForm::Level;

// Registering the level enum as a metatype lets QTest::addColumn<Level> and QFETCH carry it
// through the data tables' QVariant cells.
Q_DECLARE_METATYPE(Level)

namespace {
// Settings as the preferences' Save leaves them, then applied.
void applySettings(const SettingsRows &values) {
    // Every row is stored first and the controls are adjusted once afterwards, so settings that
    // decide a control together, such as debug and defaultEditor for the edit item, are both in
    // place when it is decided.
    for (const auto &[key, value] : values) setSettingNamed(key, value);
    adjustMainControls(requireProgram());
}
}  // namespace

class PlacementSettingsTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // The hidingTime text picks an entry by exact text: "0" to "5" give 1, 5, 10, 20, 30 and 60
    // minutes, and the caption names the minutes. Any other text at a fresh start leaves 0 minutes
    // and the caption without a time, so "03" and "3.0" fail even though they read as numbers.
    void hidingTimeSetsTheMinutesAndTheHideCaption_data() {
        QTest::addColumn<QString>("hidingTime");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0 hides for one minute") << "0" << 1 << "Hide Widget for 1 min.";
        QTest::newRow("1 hides for five minutes") << "1" << 5 << "Hide Widget for 5 min.";
        QTest::newRow("2 hides for ten minutes") << "2" << 10 << "Hide Widget for 10 min.";
        QTest::newRow("3 hides for twenty minutes") << "3" << 20 << "Hide Widget for 20 min.";
        QTest::newRow("4 hides for thirty minutes") << "4" << 30 << "Hide Widget for 30 min.";
        QTest::newRow("5 hides for an hour") << "5" << 60 << "Hide Widget for 60 min.";
        QTest::newRow("9 at a fresh start leaves no time and the plain caption") << "9" << 0 << "Hide Widget";
        QTest::newRow("03 is not recognised, the text is compared exactly") << "03" << 0 << "Hide Widget";
        QTest::newRow("3.0 is not recognised either") << "3.0" << 0 << "Hide Widget";
    }
    // The minutes on the timers and the menu caption are checked together, because both come from
    // the same setting.
    void hidingTimeSetsTheMinutesAndTheHideCaption() {
        QFETCH(QString, hidingTime);
        QFETCH(int, minutes);
        QFETCH(QString, caption);
        startWith({{"hidingTime", hidingTime}});
        QCOMPARE(timers().hidingMinutes(), minutes);
        QCOMPARE(menu().hideItem->text(), caption);
    }

    // An unrecognised value applied later does not reset to 0: "3" gave 20 minutes at the start,
    // and "7" afterwards leaves both the 20 minutes and its caption in place.
    void anUnknownHidingTimeKeepsTheEarlierOne() {
        startWith({{"hidingTime", "3"}});
        applySettings({{"hidingTime", "7"}});
        QCOMPARE(timers().hidingMinutes(), 20);
        QCOMPARE(menu().hideItem->text(), QStringLiteral("Hide Widget for 20 min."));
    }

    // The item needs debug to be exactly "1" and a non-empty editor; a truthy word such as "true"
    // does not count as on.
    void theEditItemShowsOnlyInDebugModeWithAnEditor_data() {
        QTest::addColumn<QString>("debug");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::newRow("debug on with an editor shows the editor's path")
            << "1"
            << "/usr/bin/kate" << true << "Edit Widget using /usr/bin/kate";
        QTest::newRow("debug on with an empty editor hides the item") << "1"
                                                                      << "" << false << "";
        QTest::newRow("debug off with an editor hides the item") << "0"
                                                                 << "/usr/bin/kate" << false << "";
        QTest::newRow("debug 'true' is not on") << "true"
                                                << "/usr/bin/kate" << false << "";
    }
    void theEditItemShowsOnlyInDebugModeWithAnEditor() {
        QFETCH(QString, debug);
        QFETCH(QString, editor);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        startWith({});
        applySettings({{"debug", debug}, {"defaultEditor", editor}});
        QCOMPARE(menu().editWidgetItem->isVisible(), visible);
        // The caption is only compared when the item shows, since a hidden item's text is not part
        // of what is required.
        if (visible) QCOMPARE(menu().editWidgetItem->text(), caption);
    }

    // The path is "/opt" plus 80 repeats of "/deep" (400 characters) plus "/bin/kate&co", far
    // wider than any menu should grow.
    void aLongEditorPathIsShortenedInItsMiddleWhenTheMenuOpens() {
        const QString folders = QStringLiteral("/deep").repeated(80);
        const QString editor = QStringLiteral("/opt") + folders + QStringLiteral("/bin/kate&co");
        startWith({});
        applySettings({{"debug", "1"}, {"defaultEditor", editor}});
        // Measured as the menu opens, not before: nothing that shows no text may read the fonts.
        menu().menu()->popup(QPoint(0, 0));
        const QString caption = menu().editWidgetItem->text();
        menu().menu()->hide();
        // The menu keeps a sensible width: the caption is no longer than its room, far below the path's.
        const QFontMetrics metrics(menu().menu()->font());
        // The bound of 90 average character widths sits well below the path's 400-plus characters,
        // so passing shows the middle really was cut.
        QVERIFY2(metrics.horizontalAdvance(caption) < metrics.averageCharWidth() * 90, qPrintable(caption));
        // Its start and the editor's own name stay readable; the folders between give way; the
        // ampersand shows as one rather than marking an access key.
        QVERIFY2(caption.startsWith(QLatin1String("Edit Widget using /opt/deep")), qPrintable(caption));
        // In a Qt action text a single & marks the next letter as the access key, so the editor's
        // own "&" must appear doubled to show as itself.
        QVERIFY2(caption.endsWith(QLatin1String("/bin/kate&&co")), qPrintable(caption));
        // U+2026, the horizontal ellipsis, marks where the folders in the middle were left out.
        QVERIFY(caption.contains(QChar(0x2026)));
    }

    // Switching debug off after a start with it on must hide the item again, not just leave it as
    // it was.
    void theEditItemHidesAgainWhenDebugIsSwitchedOff() {
        startWith({{"debug", "1"}, {"defaultEditor", "/usr/bin/kate"}});
        QVERIFY(menu().editWidgetItem->isVisible());
        applySettings({{"debug", "0"}});
        QVERIFY(!menu().editWidgetItem->isVisible());
    }

    // Only "0" and "1" are translated, to "up" and "down"; any other text, number or word, reaches
    // the planet's zoom direction unchanged.
    void theWheelDirectionBecomesTheListText_data() {
        QTest::addColumn<QString>("scrollWheelDirection");
        QTest::addColumn<QString>("zoomDirection");
        QTest::newRow("0 gives up") << "0"
                                    << "up";
        QTest::newRow("1 gives down") << "1"
                                      << "down";
        QTest::newRow("another value is passed on unchanged") << "2"
                                                              << "2";
        QTest::newRow("a word is passed on unchanged") << "sideways"
                                                       << "sideways";
    }
    void theWheelDirectionBecomesTheListText() {
        QFETCH(QString, scrollWheelDirection);
        QFETCH(QString, zoomDirection);
        startWith({{"scrollWheelDirection", scrollWheelDirection}});
        QCOMPARE(planet()->zoomDirection(), zoomDirection);
    }

    // The percent is divided by 100 and held between 0.05 and 1.2. For example, "52" gives 0.52,
    // "500" gives 5.0 which stops at 1.2, and "big" reads as 0, which rises to 0.05.
    void theSizeSettingSetsTheZoom_data() {
        QTest::addColumn<QString>("gaugeSize");
        QTest::addColumn<double>("zoom");
        QTest::newRow("52 percent is a zoom of 0.52") << "52" << 0.52;
        QTest::newRow("500 percent stops at the largest zoom") << "500" << 1.2;
        QTest::newRow("a word counts as 0 and stops at the smallest zoom") << "big" << 0.05;
    }
    void theSizeSettingSetsTheZoom() {
        QFETCH(QString, gaugeSize);
        QFETCH(double, zoom);
        startWith({{"gaugeSize", gaugeSize}});
        // QCOMPARE on doubles compares fuzzily, so 52/100 matches the literal 0.52.
        QCOMPARE(planet()->zoom(), zoom);
    }

    // Only the exact text "0" removes the button; "false", "yes" and "1" all leave it on.
    void theTaskbarButtonIsOffOnlyForZero_data() {
        QTest::addColumn<QString>("showTaskbar");
        QTest::addColumn<bool>("button");
        QTest::newRow("0 hides the button") << "0" << false;
        QTest::newRow("1 shows the button") << "1" << true;
        QTest::newRow("yes shows the button") << "yes" << true;
        QTest::newRow("false shows the button, only 0 hides it") << "false" << true;
    }
    // The button state and the tool window type are checked together, since one must always be the
    // opposite of the other.
    void theTaskbarButtonIsOffOnlyForZero() {
        QFETCH(QString, showTaskbar);
        QFETCH(bool, button);
        startWith({{"showTaskbar", showTaskbar}});
        QCOMPARE(planetForm()->taskbarButton(), button);
        // A window without a taskbar button is a tool window to the window system.
        QCOMPARE(planetForm()->windowType() == Qt::Tool, !button);
    }

    // Any text other than "0" locks the widget, even "no". The menu's lock item is checked
    // whenever the widget is locked.
    void preventDraggingLocksForAnyValueButZero_data() {
        QTest::addColumn<QString>("preventDragging");
        QTest::addColumn<bool>("locked");
        QTest::newRow("0 leaves it free") << "0" << false;
        QTest::newRow("1 locks it") << "1" << true;
        QTest::newRow("2 locks it") << "2" << true;
        QTest::newRow("no locks it") << "no" << true;
    }
    void preventDraggingLocksForAnyValueButZero() {
        QFETCH(QString, preventDragging);
        QFETCH(bool, locked);
        startWith({{"preventDragging", preventDragging}});
        QCOMPARE(planet()->locked(), locked);
        QCOMPARE(menu().lockItem->isChecked(), locked);
    }

    // "0", "1" and "2" map to Bottom, Normal and Top. At most one of the stays-on-top and
    // stays-on-bottom hints is set, and at Normal neither is.
    void theWindowLevelPutsTheWindowBelowAmongOrAboveTheOthers_data() {
        QTest::addColumn<QString>("windowLevel");
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<bool>("onBottom");
        QTest::newRow("0 keeps it below the other windows") << "0" << Level::Bottom << false << true;
        QTest::newRow("1 puts it among the other windows") << "1" << Level::Normal << false << false;
        QTest::newRow("2 keeps it above the other windows") << "2" << Level::Top << true << false;
    }
    void theWindowLevelPutsTheWindowBelowAmongOrAboveTheOthers() {
        QFETCH(QString, windowLevel);
        QFETCH(Level, level);
        QFETCH(bool, onTop);
        QFETCH(bool, onBottom);
        startWith({{"windowLevel", windowLevel}});
        // The form's own level and the window flags it hands to Qt are both checked, so a level
        // recorded but never applied would fail.
        QCOMPARE(planetForm()->level(), level);
        QCOMPARE(planetForm()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QCOMPARE(planetForm()->windowFlags().testFlag(Qt::WindowStaysOnBottomHint), onBottom);
    }

    // Each row starts at one level and applies another, so the earlier level's hint must be
    // cleared, not only the new one added. An unknown "3" after "2" keeps Top with its hint.
    void choosingALevelAfterAnotherTakesEffectAtOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("onTop");
        // The window system's plain "top" would leave an on-top window on top; normal means normal.
        QTest::newRow("1 after 2 is no longer on top") << "2"
                                                       << "1" << Level::Normal << false;
        QTest::newRow("0 after 2 is below the others") << "2"
                                                       << "0" << Level::Bottom << false;
        QTest::newRow("2 after 0 is on top") << "0"
                                             << "2" << Level::Top << true;
        QTest::newRow("an unknown level after 2 changes nothing") << "2"
                                                                  << "3" << Level::Top << true;
    }
    void choosingALevelAfterAnotherTakesEffectAtOnce() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(Level, level);
        QFETCH(bool, onTop);
        startWith({{"windowLevel", before}});
        applySettings({{"windowLevel", after}});
        QCOMPARE(planetForm()->level(), level);
        QCOMPARE(planetForm()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }

    // Qt hides a window whose flags change, so each of these changes must show the window again at
    // the same place.
    void changingTheTaskbarOrTheLevelKeepsTheWindowInPlaceAndShown_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("switching the taskbar button on") << "showTaskbar"
                                                         << "1";
        QTest::newRow("putting the window on top") << "windowLevel"
                                                   << "2";
        QTest::newRow("putting the window below the others") << "windowLevel"
                                                             << "0";
    }
    void changingTheTaskbarOrTheLevelKeepsTheWindowInPlaceAndShown() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The position is set in the file and checked straight after start-up, so a later
        // difference can only come from the change itself.
        startWith(
            {{"maximiseFormX", "312"}, {"maximiseFormY", "208"}, {"showTaskbar", "0"}, {"windowLevel", "1"}});
        QCOMPARE(planetForm()->pos(), QPoint(312, 208));
        const Qt::WindowFlags before = planetForm()->windowFlags();
        applySettings({{key, value}});
        // This first makes sure the flags really changed; otherwise the position and visibility
        // checks would pass without testing anything.
        QVERIFY(planetForm()->windowFlags() != before);
        QCOMPARE(planetForm()->pos(), QPoint(312, 208));
        QVERIFY(planetForm()->isVisible());
    }

    // The opacity is the percent divided by 100, so "40" gives 0.4, and a refresh must be
    // requested for it to show. While the widget is hidden its opacity reads 0.0, but a value
    // applied meanwhile ("70") is kept and takes effect as 0.7 once it is shown again.
    void theOpacityIsAppliedOnlyWhileTheWidgetIsNotHidden() {
        startWith({{"opacity", "100"}});
        const int repaints = planet()->widget()->refreshRequests();
        applySettings({{"opacity", "40"}});
        QCOMPARE(planet()->opacity(), 0.4);
        QVERIFY(planet()->widget()->refreshRequests() > repaints);

        planet()->setHidden(true);
        applySettings({{"opacity", "70"}});
        QCOMPARE(planet()->opacity(), 0.0);
        planet()->setHidden(false);
        QCOMPARE(planet()->opacity(), 0.7);
    }
};

// QTEST_MAIN builds the application and runs every private slot as a test. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PlacementSettingsTest)
#include "placement_settings_test.moc"
