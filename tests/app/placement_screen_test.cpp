// Measuring the screen and placing the widget for its size and orientation: orientation, fixed
// positions, the edge corrections, hiding by orientation and the twips measurements.
#include <QAction>
#include <QTest>

#include "app/background_timers.h"
#include "app/placement.h"
#include "platform/runtime/widget_base.h"
#include "platform/screen_metrics.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Whether anything of the widget window would be seen if it were painted now.
bool paintsAnything(rt::WidgetForm *form) {
    // Converted to ARGB32 so that each pixel can be read as a QRgb and its alpha tested directly.
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Stops at the first pixel that is not fully transparent, so only a completely clear form
        // returns false.
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) return true;
    }
    return false;
}

void turnScreen(int widthPx, int heightPx) {
    // The new size is reported first and the screen timer is then fired by hand, so the program
    // notices the turn as it would on its own tick.
    fakeScreen(widthPx, heightPx);
    fireTimer(*timers().screenTimer);
}

}  // namespace

class PlacementScreenTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void theOrientationFollowsTheLongerSide_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("orientation");
        QTest::newRow("a wide screen is landscape") << 1920 << 1080 << "landscape";
        QTest::newRow("a tall screen is portrait") << 1080 << 1920 << "portrait";
        // Landscape needs the width to be strictly larger than the height, so equal sides count as
        // portrait.
        QTest::newRow("a square screen is portrait") << 1200 << 1200 << "portrait";
    }
    void theOrientationFollowsTheLongerSide() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, orientation);
        startWith({}, width, height);
        QCOMPARE(measuredScreen().screenOrientation, orientation);
        QCOMPARE(measuredScreen().screenWidthPx, width);
        QCOMPARE(measuredScreen().screenHeightPx, height);
    }

    void theWidgetIsKeptOnTheScreen_data() {
        QTest::addColumn<QString>("savedLeft");
        QTest::addColumn<QString>("savedTop");
        QTest::addColumn<QPoint>("placed");
        // On 1920 x 1080, a left past width - 50 (1870) is brought back to width - 150 (1770), and
        // a top past height - 50 (1030) is brought back to height - 150 (930). A left below 0
        // becomes 10 and a top below 0 becomes 0.
        QTest::newRow("a left of 1900 comes back to 1770") << "1900"
                                                           << "100" << QPoint(1770, 100);
        QTest::newRow("a top of 1060 comes back to 930") << "100"
                                                         << "1060" << QPoint(100, 930);
        QTest::newRow("a left of -5 becomes 10") << "-5"
                                                 << "100" << QPoint(10, 100);
        QTest::newRow("a top of -5 becomes 0") << "100"
                                               << "-5" << QPoint(100, 0);
        // The limits are inclusive: a left of exactly 1870 or a top of exactly 1030 is left as it
        // is.
        QTest::newRow("a left of exactly the width less 50 stays") << "1870"
                                                                   << "100" << QPoint(1870, 100);
        QTest::newRow("a top of exactly the height less 50 stays") << "100"
                                                                   << "1030" << QPoint(100, 1030);
        QTest::newRow("a place beyond both far edges comes back on both") << "5000"
                                                                          << "4000" << QPoint(1770, 930);
        QTest::newRow("a place beyond both near edges comes back on both") << "-300"
                                                                           << "-40" << QPoint(10, 0);
        // The leading blanks are dropped before the number is read.
        QTest::newRow("a stored place with a leading blank is read as its number")
            << " 812"
            << " 64" << QPoint(812, 64);
    }
    void theWidgetIsKeptOnTheScreen() {
        QFETCH(QString, savedLeft);
        QFETCH(QString, savedTop);
        QFETCH(QPoint, placed);
        startWith({{"maximiseFormX", savedLeft}, {"maximiseFormY", savedTop}}, 1920, 1080);
        QCOMPARE(planetForm()->pos(), placed);
    }

    void fixedPositionsForAnOrientation_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<SettingsRows>("settings");
        QTest::addColumn<QPoint>("placed");
        const SettingsRows saved{{"maximiseFormX", "200"}, {"maximiseFormY", "150"}};
        QTest::newRow("a fixed landscape place is taken on a wide screen")
            << 1920 << 1080
            << saved + SettingsRows{{"widgetLandscape", "1"},
                                    {"landscapeHoffset", "400"},
                                    {"landscapeYoffset", "300"}}
            << QPoint(400, 300);
        // With the landscape place fixed but no left offset, the stored place (200, 150) is kept
        // as it is, the top offset included.
        QTest::newRow("a fixed landscape place without a left offset does not move the widget")
            << 1920 << 1080 << saved + SettingsRows{{"widgetLandscape", "1"}, {"landscapeYoffset", "300"}}
            << QPoint(200, 150);
        QTest::newRow("landscape offsets are not used unless the landscape place is fixed")
            << 1920 << 1080
            << saved + SettingsRows{{"widgetLandscape", "0"},
                                    {"landscapeHoffset", "400"},
                                    {"landscapeYoffset", "300"}}
            << QPoint(200, 150);
        // Fixed offsets go through the same edge corrections as a stored place: 3000 becomes 1770
        // and -20 becomes 0.
        QTest::newRow("a fixed landscape place off the screen is brought back on it")
            << 1920 << 1080
            << saved + SettingsRows{{"widgetLandscape", "1"},
                                    {"landscapeHoffset", "3000"},
                                    {"landscapeYoffset", "-20"}}
            << QPoint(1770, 0);
        QTest::newRow("a fixed portrait place is taken on a tall screen")
            << 1080 << 1920
            << saved + SettingsRows{{"widgetPortrait", "1"},
                                    {"portraitHoffset", "100"},
                                    {"portraitYoffset", "1500"}}
            << QPoint(100, 1500);
        // In portrait, a fixed place with no offsets at all is taken as (0, 0) rather than the
        // stored place.
        QTest::newRow("a fixed portrait place with empty offsets is the top-left corner")
            << 1080 << 1920 << saved + SettingsRows{{"widgetPortrait", "1"}} << QPoint(0, 0);
        // A fixed place is used only in its own orientation; otherwise the stored place stands.
        QTest::newRow("a fixed landscape place is not used on a tall screen")
            << 1080 << 1920
            << saved + SettingsRows{{"widgetLandscape", "1"},
                                    {"landscapeHoffset", "400"},
                                    {"landscapeYoffset", "300"}}
            << QPoint(200, 150);
        QTest::newRow("a fixed portrait place is not used on a wide screen")
            << 1920 << 1080
            << saved + SettingsRows{{"widgetPortrait", "1"},
                                    {"portraitHoffset", "100"},
                                    {"portraitYoffset", "500"}}
            << QPoint(200, 150);
    }
    void fixedPositionsForAnOrientation() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(SettingsRows, settings);
        QFETCH(QPoint, placed);
        startWith(settings, width, height);
        QCOMPARE(planetForm()->pos(), placed);
    }

    // Two 1920 x 1080 monitors side by side, the first one primary: the same corrections, against the
    // monitor that holds the window's centre.
    void withTwoMonitorsTheWidgetIsKeptOnItsOwn_data() {
        QTest::addColumn<QString>("savedLeft");
        QTest::addColumn<QString>("savedTop");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QString>("storedLeft");
        QTest::addColumn<QString>("storedTop");
        // The edges used are those of the monitor holding the window's centre: a left of 2500 is
        // on the second monitor, whose right limit is 1920 + 1920 - 150 = 3690.
        QTest::newRow("a widget on the second monitor stays where it was left")
            << "2500"
            << "100" << QPoint(2500, 100) << "2500"
            << "100";
        // The stored place is read back as the program reads it, without its leading blank.
        QTest::newRow(
            "a top past the second monitor's bottom comes back 150 above it, and that place is stored")
            << "2500"
            << "1060" << QPoint(2500, 930) << "2500"
            << "930";
        // A left of 5000 is beyond both monitors and comes to the second, at 3690. A place of
        // (-900, -700) comes to the first, at (10, 0).
        QTest::newRow("a widget right of both monitors comes to the second and that place is stored")
            << "5000"
            << "100" << QPoint(3690, 100) << "3690"
            << "100";
        QTest::newRow("a widget left of both monitors comes to the first and that place is stored")
            << "-900"
            << "-700" << QPoint(10, 0) << "10"
            << "0";
        // 1800 is below the first monitor's limit of 1870, so it stays there even though the
        // second monitor lies beyond it.
        QTest::newRow("a widget on the first monitor is kept on it by the first monitor's edges")
            << "1800"
            << "100" << QPoint(1800, 100) << "1800"
            << "100";
    }
    void withTwoMonitorsTheWidgetIsKeptOnItsOwn() {
        QFETCH(QString, savedLeft);
        QFETCH(QString, savedTop);
        QFETCH(QPoint, placed);
        QFETCH(QString, storedLeft);
        QFETCH(QString, storedTop);
        // Each Monitor is given two rectangles; only the first monitor's two differ, in their
        // height (1080 and 1040).
        platform::overrideMonitors(
            QList<platform::Monitor>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                                     {QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}});
        startWith({{"maximiseFormX", savedLeft}, {"maximiseFormY", savedTop}}, 1920, 1080);
        QCOMPARE(planetForm()->pos(), placed);
        // With several monitors, a corrected place is written back to the settings, unlike the
        // single-screen case below.
        QCOMPARE(storedSetting("maximiseFormX"), storedLeft);
        QCOMPARE(storedSetting("maximiseFormY"), storedTop);
    }

    void placingTheWidgetDoesNotWriteItsPosition() {
        // With one screen, the widget is moved to (1770, 930) while the stored texts keep 1900 and
        // 1060.
        startWith({{"maximiseFormX", "1900"}, {"maximiseFormY", "1060"}}, 1920, 1080);
        QCOMPARE(planetForm()->pos(), QPoint(1770, 930));
        QCOMPARE(storedSetting("maximiseFormX"), QStringLiteral("1900"));
        QCOMPARE(storedSetting("maximiseFormY"), QStringLiteral("1060"));
    }

    void theWidgetIsHiddenInTheOrientationItIsToBeHiddenIn_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("aspectHidden");
        QTest::addColumn<bool>("seen");
        // As the rows use them, an aspectHidden of "2" hides in landscape, "1" hides in portrait
        // and "0" never hides.
        QTest::newRow("hidden in landscape on a wide screen") << 1920 << 1080 << "2" << false;
        QTest::newRow("hidden in portrait on a tall screen") << 1080 << 1920 << "1" << false;
        QTest::newRow("hidden in portrait on a wide screen is seen") << 1920 << 1080 << "1" << true;
        QTest::newRow("hidden in landscape on a tall screen is seen") << 1080 << 1920 << "2" << true;
        QTest::newRow("never hidden on a wide screen is seen") << 1920 << 1080 << "0" << true;
        QTest::newRow("never hidden on a tall screen is seen") << 1080 << 1920 << "0" << true;
    }
    void theWidgetIsHiddenInTheOrientationItIsToBeHiddenIn() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, aspectHidden);
        QFETCH(bool, seen);
        startWith({{"aspectHidden", aspectHidden}, {"opacity", "100"}}, width, height);
        // Hiding by orientation only sets the opacity to 0. The form stays visible and hidden()
        // stays false, since hidden() reports the timed hide.
        QCOMPARE(planet()->opacity(), seen ? 1.0 : 0.0);
        // Transparent from the next repaint on, and still in its place.
        QCOMPARE(paintsAnything(planetForm()), seen);
        QVERIFY(planetForm()->isVisible());
        QVERIFY(!planet()->hidden());
    }

    // Turning the screen to the orientation the widget is not hidden in shows it again; only a timed
    // hide keeps it hidden then.
    void turningTheScreenShowsOrHidesTheWidgetByOrientation_data() {
        QTest::addColumn<QString>("aspectHidden");
        QTest::addColumn<QSize>("startScreen");
        QTest::addColumn<QSize>("turnedScreen");
        QTest::addColumn<bool>("timedHide");
        QTest::addColumn<bool>("seenAfterTurning");
        QTest::addColumn<bool>("seenAfterTurningBack");
        const QSize wide(1920, 1080);
        const QSize tall(1080, 1920);
        QTest::newRow("hidden in landscape shows in portrait and hides again in landscape")
            << "2" << wide << tall << false << true << false;
        QTest::newRow("hidden in portrait shows in landscape and hides again in portrait")
            << "1" << tall << wide << false << true << false;
        QTest::newRow("hidden in landscape stays hidden in portrait while a timed hide runs")
            << "2" << wide << tall << true << false << false;
        QTest::newRow("never hidden stays seen both ways") << "0" << wide << tall << false << true << true;
        QTest::newRow("hidden in landscape is hidden after turning to it from portrait")
            << "2" << tall << wide << false << false << true;
    }
    void turningTheScreenShowsOrHidesTheWidgetByOrientation() {
        QFETCH(QString, aspectHidden);
        QFETCH(QSize, startScreen);
        QFETCH(QSize, turnedScreen);
        QFETCH(bool, timedHide);
        QFETCH(bool, seenAfterTurning);
        QFETCH(bool, seenAfterTurningBack);
        // Opacity 80 makes a seen widget's opacity 0.8, so it can be told apart from a fully
        // hidden one.
        startWith({{"aspectHidden", aspectHidden}, {"opacity", "80"}}, startScreen.width(),
                  startScreen.height());
        // The hide item of the menu starts the timed hide before the screen turns.
        if (timedHide) menu().hideItem->trigger();

        // The repaint count is taken before the turn, so the check below proves that showing again
        // asked for a repaint.
        const int repaints = planet()->widget()->refreshRequests();
        turnScreen(turnedScreen.width(), turnedScreen.height());
        QCOMPARE(planet()->opacity(), seenAfterTurning ? 0.8 : 0.0);
        QCOMPARE(paintsAnything(planetForm()), seenAfterTurning);
        // Only rows where the orientation hide actually lifts are checked for a repaint; a widget
        // that was never hidden need not repaint.
        if (seenAfterTurning && aspectHidden != QLatin1String("0"))
            QVERIFY(planet()->widget()->refreshRequests() > repaints);
        // Turning the screen never starts or ends the timed hide.
        QCOMPARE(planet()->hidden(), timedHide);

        turnScreen(startScreen.width(), startScreen.height());
        QCOMPARE(planet()->opacity(), seenAfterTurningBack ? 0.8 : 0.0);
        QCOMPARE(paintsAnything(planetForm()), seenAfterTurningBack);
    }

    void twipsPerPixelFollowTheDotsPerInch_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("exactTwipsPerPixel");
        QTest::addColumn<int>("twipsPerPixel");
        // Twips per pixel is 1440 / dpi, rounded half to even for the whole-number value: 1440 /
        // 192 = 7.5 gives 8 and 1440 / 115.2 = 12.5 gives 12.
        QTest::newRow("96 dpi is 15 twips to the pixel") << 96.0 << 15.0 << 15;
        QTest::newRow("120 dpi is 12") << 120.0 << 12.0 << 12;
        QTest::newRow("144 dpi is 10") << 144.0 << 10.0 << 10;
        QTest::newRow("168 dpi is 8.57, rounded to 9") << 168.0 << 8.571428 << 9;
        QTest::newRow("192 dpi is 7.5, rounded to the even 8") << 192.0 << 7.5 << 8;
        QTest::newRow("115.2 dpi is 12.5, rounded to the even 12") << 115.2 << 12.5 << 12;
        QTest::newRow("288 dpi is 5") << 288.0 << 5.0 << 5;
    }
    void twipsPerPixelFollowTheDotsPerInch() {
        QFETCH(double, dpi);
        QFETCH(double, exactTwipsPerPixel);
        QFETCH(int, twipsPerPixel);
        startWith({}, 1920, 1080, dpi);
        QCOMPARE(measuredScreen().twipsPerPixelX, twipsPerPixel);
        QCOMPARE(measuredScreen().twipsPerPixelY, twipsPerPixel);
        // The screen's twips sizes use the rounded value: 1920 x 15 = 28800 at 96 dpi.
        QCOMPARE(measuredScreen().screenWidthTwips, 1920 * twipsPerPixel);
        QCOMPARE(measuredScreen().screenHeightTwips, 1080 * twipsPerPixel);
        // The unrounded value is kept as well and is checked to within 1e-4, so 8.571428 matches
        // 1440 / 168.
        QVERIFY2(qAbs(measuredTwipsPerPixelX() - exactTwipsPerPixel) < 1e-4,
                 qPrintable(QString::number(measuredTwipsPerPixelX())));
    }

    void theScreenSizeIsRememberedForTheRotationCheck() {
        startWith({}, 1366, 768);
        // The starting size is also kept as the old size, so the first screen check sees no
        // rotation.
        QCOMPARE(measuredScreen().oldScreenWidthPx, 1366);
        QCOMPARE(measuredScreen().oldScreenHeightPx, 768);
    }

    void aScreenTooLargeToMeasureInTwipsIsReportedAsAnOverflow() {
        // 200000000 pixels x 15 twips gives 3000000000, beyond the 32-bit int limit of 2147483647,
        // so measuring fails with the numbered Overflow error, and the test checks that the
        // program shows it as text.
        startWith({}, 200000000, 1080);
        QVERIFY2(shownTexts().contains(QStringLiteral(
                     "Error 6 (Overflow) in procedure determineScreenDimensions of Module Module1")),
                 qPrintable(shownTexts().join(QLatin1Char('\n'))));
    }
};

// A full GUI application is needed here, since the tests grab the painted form.
QTEST_MAIN(PlacementScreenTest)
#include "placement_screen_test.moc"
