// The pictures the build draws into the program folder: sizes, transparency, lighting and the
// plain plate the about overlay writes its version on.
#include <QImage>
#include <QTest>
#include <cmath>

#include "support/test_support.h"

namespace {

// Names resolve under resources/images in the program folder; a missing or unreadable file gives a
// null QImage, which every test checks before reading pixels.
QImage loadPicture(const QString &name) {
    return QImage(veyra::test::programDir() + QStringLiteral("/resources/images/") + name);
}

// Rec. 709 weights applied straight to the stored 0..255 channels, without linearising, so white
// gives 255 and black 0.
double luminance(QRgb c) {
    return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
}

// Mean luminance of the opaque pixels of the disc within the quadrant whose corner is `corner`.
double quadrantBrightness(const QImage &planet, int signX, int signY) {
    // Samples every fourth pixel and keeps only fully opaque ones, so the rim and the transparent
    // surround are left out.
    const double centre = planet.width() / 2.0;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < planet.height(); y += 4) {
        for (int x = 0; x < planet.width(); x += 4) {
            const QRgb c = planet.pixel(x, y);
            // A pixel is skipped when it lies on the wrong side of the centre for the given signs;
            // with a width of 1024 and signX -1, x = 600 gives 88 * -1 < 0 and is dropped, while
            // pixels on the centre lines count for both quadrants.
            if (qAlpha(c) < 255 || (x - centre) * signX < 0 || (y - centre) * signY < 0) continue;
            sum += luminance(c);
            ++count;
        }
    }
    // Zero when nothing qualifies, which makes the upper-left comparison fail, since 0 > 0 is
    // false.
    return count > 0 ? sum / count : 0;
}

}  // namespace

class ProgramPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachPictureHasItsSizeAndAlpha_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("needsAlpha");
        QTest::newRow("the planet is a transparent square of 1024 pixels")
            << "Veyra.png" << 1024 << 1024 << true;
        QTest::newRow("the about picture is 350 by 675 with transparency")
            << "about.png" << 350 << 675 << true;
        QTest::newRow("the one-page help is 681 by 520") << "help.png" << 681 << 520 << false;
    }
    void eachPictureHasItsSizeAndAlpha() {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, needsAlpha);
        const QImage picture = loadPicture(name);
        QVERIFY2(!picture.isNull(), qPrintable(name + " is missing or unreadable"));
        QCOMPARE(picture.size(), QSize(width, height));
        // For help.png only the size is checked; whether it carries alpha is left open.
        if (needsAlpha) QVERIFY(picture.hasAlphaChannel());
    }

    void everythingOutsideThePlanetAndItsRimIsFullyTransparent() {
        // Conversion gives pixel() one format to read alpha from, whatever the PNG stored; a null
        // image stays null, so the next check still catches a missing file.
        const QImage planet = loadPicture(QStringLiteral("Veyra.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!planet.isNull());
        const double centre = planet.width() / 2.0;
        for (int y = 0; y < planet.height(); ++y) {
            for (int x = 0; x < planet.width(); ++x) {
                // Distances are measured from pixel centres; pixels whose centre lies within the
                // radius may hold any alpha, and every other pixel must be fully transparent. For
                // a width of 1024, pixel 0,0 sits about 723 from the centre, beyond 512.
                if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) <= centre) continue;
                if (qAlpha(planet.pixel(x, y)) != 0)
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 outside the disc is not transparent").arg(x).arg(y)));
            }
        }
    }

    void theDiscIsOpaqueWithAnAntialiasedRim() {
        const QImage planet = loadPicture(QStringLiteral("Veyra.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!planet.isNull());
        const int middle = planet.height() / 2;
        QCOMPARE(qAlpha(planet.pixel(middle, middle)), 255);
        // Along the horizontal through the centre the alpha must fall off in steps, not jump.
        int partial = 0;
        // Only the left half of the centre row is scanned, so the count covers a single crossing
        // of the rim.
        for (int x = 0; x < middle; ++x) {
            const int a = qAlpha(planet.pixel(x, middle));
            if (a > 0 && a < 255) ++partial;
        }
        QVERIFY2(partial >= 4,
                 qPrintable(QStringLiteral("only %1 partly transparent rim pixels").arg(partial)));
    }

    void thePlanetShowsBothOceansAndLand() {
        const QImage planet = loadPicture(QStringLiteral("Veyra.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!planet.isNull());
        int ocean = 0, land = 0, opaque = 0;
        for (int y = 0; y < planet.height(); y += 3) {
            for (int x = 0; x < planet.width(); x += 3) {
                const QRgb c = planet.pixel(x, y);
                // Every third pixel is sampled.
                if (qAlpha(c) < 255 || luminance(c) < 40) continue;  // night side and rim say nothing
                ++opaque;
                // Ocean means blue beats red by more than 30 and also beats green, and land needs
                // green at least equal to blue, so no pixel counts as both; (40, 80, 160) is ocean
                // only.
                if (qBlue(c) > qRed(c) + 30 && qBlue(c) > qGreen(c)) ++ocean;
                if (qGreen(c) >= qBlue(c) && qRed(c) < 200) ++land;  // greens and browns, not cloud white
            }
        }
        QVERIFY(opaque > 0);
        // Integer thresholds: with 1000 opaque samples, ocean needs more than 100 and land more
        // than 50.
        QVERIFY2(ocean > opaque / 10, qPrintable(QStringLiteral("ocean %1 of %2").arg(ocean).arg(opaque)));
        QVERIFY2(land > opaque / 20, qPrintable(QStringLiteral("land %1 of %2").arg(land).arg(opaque)));
    }

    void theLightComesFromTheUpperLeft() {
        const QImage planet = loadPicture(QStringLiteral("Veyra.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!planet.isNull());
        const double upperLeft = quadrantBrightness(planet, -1, -1);
        const double lowerRight = quadrantBrightness(planet, 1, 1);
        // The upper-left quadrant must be at least half again as bright as the lower right.
        QVERIFY2(upperLeft > lowerRight * 1.5,
                 qPrintable(QStringLiteral("upper left %1, lower right %2").arg(upperLeft).arg(lowerRight)));
    }

    void theAboutPictureKeepsALightPlainPlateForTheVersion() {
        const QImage about = loadPicture(QStringLiteral("about.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!about.isNull());
        double darkest = 255, lightest = 0;
        // The plate is x 200..344 and y 120..159; every pixel there must be opaque, with luminance
        // above 200 and a spread under 8.
        for (int y = 120; y < 160; ++y) {
            for (int x = 200; x < 345; ++x) {
                const QRgb c = about.pixel(x, y);
                QCOMPARE(qAlpha(c), 255);
                darkest = std::min(darkest, luminance(c));
                lightest = std::max(lightest, luminance(c));
            }
        }
        QVERIFY2(darkest > 200, qPrintable(QStringLiteral("darkest %1").arg(darkest)));
        QVERIFY2(lightest - darkest < 8,
                 qPrintable(QStringLiteral("range %1..%2").arg(darkest).arg(lightest)));
    }

    void everyTabPictureExistsForBothShadesAtItsSize_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("pixels");
        // Each row states its pixel count outright rather than doubling: 730 is 49 square but 97
        // at "@2x".
        QTest::newRow("the 600 size class is 40 pixels square") << "600" << 40;
        QTest::newRow("the 730 size class is 49 pixels square") << "730" << 49;
        QTest::newRow("the 834 size class is 56 pixels square") << "834" << 56;
        QTest::newRow("the 940 size class is 63 pixels square") << "940" << 63;
        QTest::newRow("the 1010 size class is 67 pixels square") << "1010" << 67;
        QTest::newRow("the pressed pictures are 40 pixels square") << "600-clicked" << 40;
        QTest::newRow("the 600 size class at twice the pixels is 80 square") << "600@2x" << 80;
        QTest::newRow("the 730 size class at twice the pixels is 97 square") << "730@2x" << 97;
        QTest::newRow("the 1010 size class at twice the pixels is 135 square") << "1010@2x" << 135;
        QTest::newRow("the pressed pictures at twice the pixels are 80 square") << "600-clicked@2x" << 80;
    }
    void everyTabPictureExistsForBothShadesAtItsSize() {
        QFETCH(QString, suffix);
        QFETCH(int, pixels);
        // The eight stems are listed here directly, and each one is checked in both shades.
        const QStringList stems{"general",  "config",      "font",    "sounds",
                                "position", "development", "windows", "about"};
        for (const QString &stem : stems) {
            for (const QString &shade : {QStringLiteral("dark"), QStringLiteral("light")}) {
                const QString name = QStringLiteral("%1-icon-%2-%3.jpg").arg(stem, shade, suffix);
                const QImage picture = loadPicture(name);
                QVERIFY2(!picture.isNull(), qPrintable(name + " is missing or unreadable"));
                QCOMPARE(picture.size(), QSize(pixels, pixels));
            }
        }
    }

    void theAboutPictureHasTransparentCorners() {
        const QImage about = loadPicture(QStringLiteral("about.png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!about.isNull());
        // Only the top-left and bottom-right corners are sampled, together with the centre pixel.
        QCOMPARE(qAlpha(about.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(about.pixel(about.width() - 1, about.height() - 1)), 0);
        QCOMPARE(qAlpha(about.pixel(about.width() / 2, about.height() / 2)), 255);
    }
};

QTEST_GUILESS_MAIN(ProgramPicturesTest)
#include "program_pictures_test.moc"
