// The look of the preferences window as the user meets it: the theme from its popup menu and from the
// stored setting, the Font button and the stored font, corner resizing, the tooltips and help balloons,
// and the source link's hover colour.
#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/balloon_tip.h"
#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_resize.h"
#include "prefs/prefs_support.h"
#include "prefs/prefs_theme.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Looks an entry up by its object name among the descendants of the window's popup menu. The name
// given must belong to one of the menu's actions, because the callers use the result without
// checking it.
QAction *themeItem(const char *name) {
    return prefsWindow()->popupMenu()->findChild<QAction *>(QLatin1String(name));
}

// Turns an entry into one string holding both its mark and its caption. A checked "Light Theme
// Enable" gives "[x] Light Theme Enable", so one QCOMPARE checks both the tick and the wording.
QString itemState(const char *name) {
    QAction *item = themeItem(name);
    return (item->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item->text();
}

// The theme tests take the palette's Window role as the shade painted behind a window or frame.
QColor background(const QWidget *widget) {
    return widget->palette().color(QPalette::Window);
}

// A point of the control that none of its children covers.
QPoint bareSpot(QWidget *control) {
    // Scans a 4-pixel grid starting at (2, 2), row by row, and returns the first point where
    // childAt finds no child. A move there reaches the control itself. If every grid point is
    // covered, qFatal ends the run, so a caller never gets a point that lands on a child.
    for (int y = 2; y < control->height(); y += 4)
        for (int x = 2; x < control->width(); x += 4)
            if (!control->childAt(x, y)) return QPoint(x, y);
    qFatal("%s has no bare spot", qPrintable(control->objectName()));
}

// Uses the frame geometry, so the title bar and borders are counted, and converts it to twips with
// the prefs helpers so it can be compared with design figures.
int outerWidthTwips() {
    return prefs::toTwipsX(prefsWindow()->frameGeometry().width());
}

int outerHeightTwips() {
    return prefs::toTwipsY(prefsWindow()->frameGeometry().height());
}

// The window as designed is 9090 twips wide and 11055 high; with corner resizing it keeps that ratio.
constexpr int kDesignedWidth = 9090;
// Scales the designed ratio to a given outer height. For example, 22110 twips gives qRound(22110 *
// 9090 / 11055) = 18180, and 11055 gives back the designed 9090.
int widthKeepingTheRatio(int outerHeightTwips) {
    return qRound(outerHeightTwips * 9090.0 / 11055.0);
}

// The tab pictures' size class for an outer width in twips.
int iconSizeFor(int outerWidthTwips) {
    // The size classes are listed from widest to narrowest and the first threshold met wins. So
    // 16000 gives 1010, exactly 13500 gives 940, 12000 gives 834, and anything below 10500 drops
    // through to 600.
    const struct {
        int fromWidth, size;
    } classes[] = {{15000, 1010}, {13500, 940}, {12000, 834}, {10500, 730}};
    for (const auto &sizeClass : classes)
        if (outerWidthTwips >= sizeClass.fromWidth) return sizeClass.size;
    return 600;
}

// Uses setCheckState rather than a mouse click, so the check box reports the change through its
// own signals and the window reacts as it would to a user's tick.
void tickCornerResizing(bool on) {
    prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

// Each test first calls startWith with only the stored settings it depends on. It then drives the
// preferences window and checks palettes, fonts, geometry, menu marks or stored settings.
class PrefsWindowLookTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a stored skinTheme with the Window shade it should give and the expected mark
    // and caption of the light and dark entries. The last row shows the stored value is matched
    // case-sensitively: "Dark" gets the light look.
    void theStoredThemeIsTheShadeAtLoad_data() {
        QTest::addColumn<QString>("skinTheme");
        QTest::addColumn<QColor>("shade");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::newRow("dark loads the dark shade with its item ticked")
            << "dark" << QColor(212, 208, 199) << "[ ] Light Theme Enable"
            << "[x] High Contrast Theme Enable";
        QTest::newRow("light loads the light shade with its item ticked")
            << "light" << QColor(240, 240, 240) << "[x] Light Theme Enable"
            << "[ ] High Contrast Theme Enable";
        QTest::newRow("Dark with a capital letter is not dark")
            << "Dark" << QColor(240, 240, 240) << "[x] Light Theme Enable"
            << "[ ] High Contrast Theme Enable";
    }
    // Checks that the window, a frame nested inside it and the Save button's Button role all carry
    // the same shade. This shows the theme reaches nested containers and buttons, not only the
    // top-level window.
    void theStoredThemeIsTheShadeAtLoad() {
        QFETCH(QString, skinTheme);
        QFETCH(QColor, shade);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        startWith({{"skinTheme", skinTheme}});
        QCOMPARE(background(prefsWindow()), shade);
        QCOMPARE(background(prefsControl(prefs::Ctl::fraGeneral)), shade);
        QCOMPARE(prefsControl(prefs::Ctl::btnSave)->palette().color(QPalette::Button), shade);
        QCOMPARE(itemState("mnuLight"), light);
        QCOMPARE(itemState("mnuDark"), dark);
        QCOMPARE(itemState("mnuAuto"), QStringLiteral("[ ] Auto Theme Selection"));
        // Loading with any of these stored themes must show no message text.
        QVERIFY(shownTexts().isEmpty());
    }

    // Each row starts from the opposite stored theme, so triggering the entry has to change the
    // paint, the stored value and both marks.
    void theThemeMenuRepaintsTheWindowAndStoresTheShadeAtOnce_data() {
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QColor>("shade");
        QTest::addColumn<QString>("skinTheme");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::newRow("the dark item paints the window dark and stores dark")
            << "light" << QByteArray("mnuDark") << QColor(212, 208, 199) << "dark"
            << "[ ] Light Theme Enable"
            << "[x] Dark Theme Enabled";
        QTest::newRow("the light item paints the window light and stores light")
            << "dark" << QByteArray("mnuLight") << QColor(240, 240, 240) << "light"
            << "[x] Light Theme Enabled"
            << "[ ] Dark Theme Enable";
    }
    void theThemeMenuRepaintsTheWindowAndStoresTheShadeAtOnce() {
        QFETCH(QString, storedBefore);
        QFETCH(QByteArray, item);
        QFETCH(QColor, shade);
        QFETCH(QString, skinTheme);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        startWith({{"skinTheme", storedBefore}});
        // trigger() fires the action as a menu click would, without opening the popup.
        themeItem(item.constData())->trigger();
        QCOMPARE(background(prefsWindow()), shade);
        QCOMPARE(background(prefsControl(prefs::Ctl::lblAsterix)), shade);
        // Read straight after the trigger, with no Save, because the theme entries write skinTheme
        // at once.
        QCOMPARE(storedSetting(QStringLiteral("skinTheme")), skinTheme);
        QCOMPARE(itemState("mnuLight"), light);
        QCOMPARE(itemState("mnuDark"), dark);
        QCOMPARE(itemState("mnuAuto"), QStringLiteral("[ ] Auto Theme Disabled - Click to Enable"));
    }

    // The platform queries are replaced first, so the automatic choice does not depend on the
    // desktop running the test. buttonFace reports kClassicFaceColour and visualStyles reports
    // true. With those answers, auto mode picks the dark shade (212, 208, 199) and stores "dark".
    void theAutomaticItemTogglesTheModeAndEndsWithTheWindow() {
        startWith({{"skinTheme", "light"}});
        prefsWindow()->theme().buttonFace = [] { return kClassicFaceColour; };
        prefsWindow()->theme().visualStyles = [] { return true; };
        // The Ok answer is queued before the trigger, so any dialog the entry shows is answered
        // from the queue instead of waiting for a user.
        dialogs::queueAnswer(dialogs::Answer::Ok);
        themeItem("mnuAuto")->trigger();
        QCOMPARE(itemState("mnuAuto"), QStringLiteral("[x] Auto Theme Enabled - Click to Disable"));
        QCOMPARE(background(prefsWindow()), QColor(212, 208, 199));
        QCOMPARE(storedSetting(QStringLiteral("skinTheme")), QStringLiteral("dark"));
        // A running themeTimer is the sign auto mode is switched on.
        QVERIFY(prefsWindow()->theme().themeTimer().isActive());

        // Close and then load again. The timer stops with the window, and the auto entry comes
        // back unticked. The dark shade stays because "dark" is what was stored.
        prefsWindow()->onCloseClicked();
        loadPrefs();
        QVERIFY(!prefsWindow()->theme().themeTimer().isActive());
        QCOMPARE(itemState("mnuAuto"), QStringLiteral("[ ] Auto Theme Selection"));
        QCOMPARE(background(prefsWindow()), QColor(212, 208, 199));
    }

    void theFontButtonChoosesTheWindowsFont() {
        // installedFamily gives a family present on this machine. Otherwise Qt would substitute a
        // family and the comparisons of family names would fail.
        const QString family = installedFamily();
        startWith({{"prefsFontSize", "8"}, {"prefsFontColour", "255"}});
        QFont chosen(family);
        chosen.setPointSize(12);
        chosen.setItalic(true);
        // The font answer is queued before the click so that the button's dialog returns this
        // font. Exactly one dialog must have been shown.
        dialogs::queueFontAnswer(chosen);
        prefsControl<QPushButton>(prefs::Ctl::btnPrefsFont)->click();

        QCOMPARE(dialogs::shownFontDialogs().size(), 1);
        QCOMPARE(storedSetting(QStringLiteral("prefsFont")), family);
        QCOMPARE(storedSetting(QStringLiteral("prefsFontSize")), QStringLiteral("12"));
        // Italic is stored as the text "True", not as a number.
        QCOMPARE(storedSetting(QStringLiteral("prefsFontItalics")), QStringLiteral("True"));
        QCOMPARE(prefsControl<QLineEdit>(prefs::Ctl::txtPrefsFont)->text(), family);
        QCOMPARE(prefsControl<QLineEdit>(prefs::Ctl::txtPrefsFontSize)->text(), QStringLiteral("12"));
        const QFont label = prefsControl(prefs::Ctl::lblAsterix)->font();
        QCOMPARE(label.family(), family);
        QVERIFY(label.italic());
        // A box is drawn at the chosen size; a caption too, unless that size would cut it in its room,
        // where it is drawn smaller (and never larger).
        QCOMPARE(prefsControl(prefs::Ctl::txtOpenFile)->font().pointSize(), 12);
        // A caption may be shrunk to fit its room, so only an upper bound is checked for the
        // label. The text box above must carry exactly 12.
        QVERIFY(label.pointSizeF() <= 12);
        // Choosing a font counts as an edit, so Save becomes enabled.
        QVERIFY(saveEnabled());
    }

    // Only a positive whole number that can be drawn is used as stored. Letters, nought, a
    // negative number and 1e9 all fall back to 8 points.
    void theStoredFontDrawsTheControlsAtLoad_data() {
        QTest::addColumn<QString>("storedSize");
        QTest::addColumn<int>("drawnSize");
        QTest::newRow("a whole number of points is the size") << "11" << 11;
        QTest::newRow("letters give the usual 8 points") << "abc" << 8;
        QTest::newRow("nought gives the usual 8 points") << "0" << 8;
        QTest::newRow("a negative size gives the usual 8 points") << "-3" << 8;
        QTest::newRow("a size of 1e9 gives the usual 8 points") << "1e9" << 8;
    }
    void theStoredFontDrawsTheControlsAtLoad() {
        QFETCH(QString, storedSize);
        QFETCH(int, drawnSize);
        const QString family = installedFamily();
        startWith({{"prefsFont", family},
                   {"prefsFontSize", storedSize},
                   {"prefsFontItalics", "False"},
                   {"prefsFontColour", "255"}});
        // Covers four kinds of control: a label, a check box, a button and a text box. Each must
        // take the stored family.
        for (const prefs::Ctl id : {prefs::Ctl::lblAsterix, prefs::Ctl::chkEnableTooltips,
                                    prefs::Ctl::btnSave, prefs::Ctl::txtOpenFile}) {
            const QFont font = prefsControl(id)->font();
            QCOMPARE(font.family(), family);
            // A caption that the size would cut in its room is drawn smaller, never larger.
            QVERIFY(font.pointSizeF() <= drawnSize);
        }
        // The text box is the control whose size is checked exactly. Captions can only be bounded
        // from above.
        QCOMPARE(prefsControl(prefs::Ctl::txtOpenFile)->font().pointSize(), drawnSize);
        // A stored prefsFontColour of 255 draws the check box caption in pure red. The Save
        // button's text is not recoloured.
        QCOMPARE(prefsControl(prefs::Ctl::chkEnableTooltips)->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        QVERIFY(prefsControl(prefs::Ctl::btnSave)->palette().color(QPalette::ButtonText) !=
                QColor(255, 0, 0));
        QVERIFY(shownTexts().isEmpty());
    }

    // With corner resizing off, a resize by 120 by 90 pixels must leave the outer width at the
    // designed 9090 twips and the height at what the General tab gave.
    void withCornerResizingOffTheWindowKeepsItsDesignedSize() {
        startWith({{"lastSelectedTab", "general"}});
        openPrefs();
        QCOMPARE(outerWidthTwips(), kDesignedWidth);
        // The height depends on the tab shown, so it is taken from the window rather than written
        // out.
        const int tabHeight = outerHeightTwips();
        prefsWindow()->resize(prefsWindow()->width() + 120, prefsWindow()->height() + 90);
        QCOMPARE(outerWidthTwips(), kDesignedWidth);
        QCOMPARE(outerHeightTwips(), tabHeight);
    }

    // Starts on the About tab because the corner-resizing box is visible only there.
    void cornerResizingScalesTheControlsAndUntickingBringsTheDesignBack() {
        startWith({{"lastSelectedTab", "about"}});
        openPrefs();
        PrefsWindow *designed = prefsWindow();
        QWidget *save = prefsControl(prefs::Ctl::btnSave);
        const QRect designedSave = save->geometry();
        QVERIFY(prefsControl(prefs::Ctl::txtPrefsFontCurrentSize)->isHidden());

        // Ticking changes the box's caption to the opposite action, shows the current-size box,
        // and gives every panel the About panel's size.
        tickCornerResizing(true);
        QCOMPARE(prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing)->text(),
                 QStringLiteral("Disable Corner Resizing"));
        QVERIFY(!prefsControl(prefs::Ctl::txtPrefsFontCurrentSize)->isHidden());
        // Every panel now has the About panel's size.
        QCOMPARE(prefsControl(prefs::Ctl::fraGeneral)->size(), prefsControl(prefs::Ctl::fraAbout)->size());
        const QSize before = designed->size();
        const QRect saveBefore = save->geometry();
        const double fontBefore = save->font().pointSizeF();

        // Doubles only the client height. The window must then set its own outer width from the
        // ratio in twips, converted back to pixels.
        designed->resize(before.width(), before.height() * 2);
        QCOMPARE(designed->frameGeometry().width(),
                 prefs::toPixelsX(widthKeepingTheRatio(outerHeightTwips())));
        // Scale factors of the client area. Height was doubled, so y is about 2 here. x is
        // whatever the ratio rule left.
        const double x = designed->width() / double(before.width());
        const double y = designed->height() / double(before.height());
        // A tolerance of 1 pixel allows for each rescaled coordinate being rounded to a whole
        // pixel.
        QVERIFY(qAbs(save->x() - saveBefore.x() * x) <= 1);
        QVERIFY(qAbs(save->y() - saveBefore.y() * y) <= 1);
        QVERIFY(qAbs(save->width() - saveBefore.width() * x) <= 1);
        QVERIFY(qAbs(save->height() - saveBefore.height() * y) <= 1);
        // Font size follows the vertical factor only, so doubling the height roughly doubles the
        // point size.
        QVERIFY(qAbs(save->font().pointSizeF() - fontBefore * y) < 0.01);
        QCOMPARE(designed->theme().iconSize(), iconSizeFor(outerWidthTwips()));
        // Above 600 shows the resize moved the tab pictures out of the smallest size class, and
        // the picture stays square.
        QVERIFY(designed->theme().iconSize() > 600);
        QWidget *picture = prefsControl(prefs::Ctl::imgGeneral);
        QCOMPARE(picture->height(), picture->width());
        // The current-size box shows its own point size rounded to one decimal. For example, 16.04
        // points reads as 16.0.
        QCOMPARE(
            prefsControl<QLineEdit>(prefs::Ctl::txtPrefsFontCurrentSize)->text().toDouble(),
            std::round(prefsControl(prefs::Ctl::txtPrefsFontCurrentSize)->font().pointSizeF() * 10) / 10);

        // Unticking builds a new window instead of restoring this one in place. After this,
        // `designed` points at the replaced window and is not used.
        tickCornerResizing(false);
        QVERIFY(prefsWindow() != designed);
        QVERIFY(prefsWindow()->isVisible());
        // The new window's Save button is back at exactly the geometry recorded before resizing
        // was ticked.
        QCOMPARE(prefsControl(prefs::Ctl::btnSave)->geometry(), designedSave);
        QCOMPARE(prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing)->text(),
                 QStringLiteral("Enable Corner Resizing"));
        QVERIFY(!prefsWindow()->resizingEnabled());
        QVERIFY(prefsControl(prefs::Ctl::txtPrefsFontCurrentSize)->isHidden());
        QCOMPARE(outerWidthTwips(), kDesignedWidth);
    }

    // Plain tooltips change only when Save is pressed. Unticking the box alone leaves them; after
    // onSaveClicked the Save button has no tooltip, and "0" is stored.
    void thePlainTooltipsFollowTheSwitchAtLoadAndAfterSave() {
        startWith({{"enableTooltips", "1"}});
        QWidget *save = prefsControl(prefs::Ctl::btnSave);
        QCOMPARE(save->toolTip(), QStringLiteral("Save the changes you have made to the preferences"));
        setControl(prefs::Ctl::chkEnableTooltips, QStringLiteral("0"));
        prefsWindow()->onSaveClicked();
        QCOMPARE(save->toolTip(), QString());
        QCOMPARE(storedSetting(QStringLiteral("enableTooltips")), QStringLiteral("0"));
    }

    // With balloons enabled, hovering a frame's bare area shows a balloon tied to that frame,
    // titled for its panel.
    void eachFrameShowsItsOwnHelpBalloonUntilTheWindowUnloads() {
        startWith({{"enableTooltips", "1"}, {"enableBalloonTooltips", "1"}, {"lastSelectedTab", "general"}});
        openPrefs();
        QWidget *panel = prefsControl(prefs::Ctl::fraGeneral);
        QWidget *inner = prefsControl(prefs::Ctl::fraGeneralInner);
        // bareSpot is used so the move reaches the panel itself, not a child drawn over that
        // point.
        moveOver(panel, bareSpot(panel));
        QVERIFY(currentBalloon());
        QCOMPARE(currentBalloon()->control(), panel);
        QCOMPARE(currentBalloon()->title(), QStringLiteral("Help on Essential Configuration"));

        // The inner frame's own area has its own balloon; a move over a control on it passes up to the
        // frames without changing the balloon.
        moveOver(inner, bareSpot(inner));
        QCOMPARE(currentBalloon()->control(), inner);
        // A move over a check box on the inner frame is passed up to the frames. The balloon
        // already showing for the inner frame stays.
        moveOver(prefsControl(prefs::Ctl::chkGaugeFunctions));
        QCOMPARE(currentBalloon()->control(), inner);

        // Closing the window removes the balloon.
        prefsWindow()->onCloseClicked();
        QVERIFY(!currentBalloon());
    }

    void theSourceLinkLightsUpUnderThePointer() {
        // Uses debug on and the Development tab so the link is on the shown panel.
        startWith({{"debug", "1"}, {"lastSelectedTab", "development"}});
        openPrefs();
        auto *link = prefsControl<QLabel>(prefs::Ctl::lblGitHub);
        // Hovering turns the link to the platform's highlight colour. Moving to another frame
        // returns it to the button text colour, both converted through colourFromWindows.
        moveOver(link);
        QCOMPARE(link->palette().color(QPalette::WindowText),
                 platform::colourFromWindows(platform::highlightColour()));
        moveOver(prefsControl(prefs::Ctl::fraDefaultEditor));
        QCOMPARE(link->palette().color(QPalette::WindowText),
                 platform::colourFromWindows(platform::buttonTextColour()));
    }
};

QTEST_MAIN(PrefsWindowLookTest)
#include "prefs_window_look_test.moc"
