// The about overlay: centred on the screen, fading in step by step, fading out and hiding on a click,
// with the program's version written over the picture in the preferences font.
#include <QAction>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/version.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

QTimer *fadeIn() {
    return about()->fadeInTimer();
}
QTimer *fadeOut() {
    return about()->fadeOutTimer();
}
// Counts the redraws the overlay's widget has asked for; every fade step but the last is expected
// to add exactly one.
int repaints() {
    return about()->widget()->refreshRequests();
}

void fire(QTimer *timer, int times) {
    for (int i = 0; i < times; ++i) fireTimer(*timer);
}

// Twenty fade-in ticks of 0.05 take the opacity from 0 to 1.
void showFully() {
    planetWindow()->showAbout();
    fire(fadeIn(), 20);
}

void clickOverlay(Qt::MouseButton button = Qt::LeftButton) {
    // The point (175, 400) lies inside the 350 by 675 form, halfway across it.
    QTest::mousePress(aboutForm(), button, {}, QPoint(175, 400));
    QTest::mouseRelease(aboutForm(), button, {}, QPoint(175, 400));
}

// The about form as it would be painted now.
QImage paintedOverlay() {
    // Converted to the format barePicture uses, so the pixels of both pictures can be compared
    // directly.
    return aboutForm()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture alone on the form, without the text.
QImage barePicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent and draws the "about" picture at its own size at the corner, as the
    // overlay would with no text over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QSize own = rt::Runtime::instance().imageList().imageSize(QStringLiteral("about"));
    painter.drawImage(0, 0, rt::Runtime::instance().imageList().scaled(QStringLiteral("about"), own));
    return image;
}

bool differs(QRgb a, QRgb b) {
    // A difference of at most 8 in each channel counts as the same pixel, so small rounding in
    // scaling or blending is not taken for text.
    return qAbs(qRed(a) - qRed(b)) > 8 || qAbs(qGreen(a) - qGreen(b)) > 8 || qAbs(qBlue(a) - qBlue(b)) > 8 ||
           qAbs(qAlpha(a) - qAlpha(b)) > 8;
}

// The smallest rectangle holding every pixel where the two pictures differ.
QRect differenceBounds(const QImage &one, const QImage &other) {
    // Stays a null rectangle, and so empty, when no pixel differs; only the area both pictures
    // cover is compared.
    QRect bounds;
    for (int y = 0; y < qMin(one.height(), other.height()); ++y)
        for (int x = 0; x < qMin(one.width(), other.width()); ++x)
            if (differs(one.pixel(x, y), other.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QString projectVersion() {
    QFile cmake(sourcePath(QStringLiteral("CMakeLists.txt")));
    if (!cmake.open(QIODevice::ReadOnly)) return {};
    // For example "project(Veyra VERSION 1.2.3" yields "1.2.3"; an unreadable file gives an empty
    // string, which fails the version check in the test.
    const QRegularExpression project(QStringLiteral(R"(project\s*\(\s*Veyra\s+VERSION\s+([0-9.]+))"));
    return project.match(QString::fromUtf8(cmake.readAll())).captured(1);
}

}  // namespace

class AboutTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void theOverlayShowsInTheMiddleOfTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("a full-HD screen") << QSize(1920, 1080);
        QTest::newRow("a portrait screen") << QSize(1080, 1920);
        QTest::newRow("a laptop screen") << QSize(1366, 768);
    }
    void theOverlayShowsInTheMiddleOfTheScreen() {
        QFETCH(QSize, screen);
        startWith({}, screen.width(), screen.height());
        QVERIFY(!aboutForm()->isVisible());
        planetWindow()->showAbout();
        QVERIFY(aboutForm()->isVisible());
        QCOMPARE(aboutForm()->size(), QSize(350, 675));
        // The form is 350 by 675, so its corner lies 175 left of and 337.5 above the centre; on
        // 1366 by 768 that is 508 and 46.5, and the tolerance of 0.5 allows rounding to whole
        // pixels.
        QVERIFY(qAbs(aboutForm()->left() - (screen.width() / 2.0 - 175)) <= 0.5);
        QVERIFY(qAbs(aboutForm()->top() - (screen.height() / 2.0 - 337.5)) <= 0.5);
    }

    void theOverlayFadesInOverTwentyTicks() {
        startWith({});
        planetWindow()->showAbout();
        QCOMPARE(about()->opacity(), 0.0);
        QVERIFY(about()->showing());
        QVERIFY(fadeIn()->isActive());
        QCOMPARE(fadeIn()->interval(), 20);
        // Each of the first 19 ticks adds 0.05 and asks for one redraw while the timer keeps
        // running.
        for (int step = 1; step <= 19; ++step) {
            const int before = repaints();
            fireTimer(*fadeIn());
            QVERIFY2(qAbs(about()->opacity() - step * 0.05) < 1e-9, qPrintable(QString::number(step)));
            QCOMPARE(repaints(), before + 1);
            QVERIFY(fadeIn()->isActive());
        }
        const int before = repaints();
        // The twentieth tick reaches 1.0, stops the timer and asks for no redraw, and the overlay
        // stays shown.
        fireTimer(*fadeIn());
        QCOMPARE(about()->opacity(), 1.0);
        QVERIFY(!fadeIn()->isActive());
        QCOMPARE(repaints(), before);
        QVERIFY(aboutForm()->isVisible());
    }

    void showingItAgainWhileFullyVisibleAddsOneStepAndStops() {
        startWith({});
        showFully();
        const int before = repaints();
        // Showing it at full opacity still redraws and restarts the fade, and one tick then stops
        // it with the opacity still 1.0.
        planetWindow()->showAbout();
        QVERIFY(repaints() > before);
        QVERIFY(fadeIn()->isActive());
        fireTimer(*fadeIn());
        QCOMPARE(about()->opacity(), 1.0);
        QVERIFY(!fadeIn()->isActive());
        QVERIFY(aboutForm()->isVisible());
    }

    void aClickFadesItOutOverTwentyTicksAndHidesIt_data() {
        // Any of the three buttons starts the fade-out.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("with the left button") << Qt::LeftButton;
        QTest::newRow("with the right button") << Qt::RightButton;
        QTest::newRow("with the middle button") << Qt::MiddleButton;
    }
    void aClickFadesItOutOverTwentyTicksAndHidesIt() {
        QFETCH(Qt::MouseButton, button);
        startWith({});
        showFully();
        clickOverlay(button);
        QVERIFY(fadeOut()->isActive());
        QCOMPARE(fadeOut()->interval(), 20);
        for (int step = 1; step <= 19; ++step) {
            const int before = repaints();
            fireTimer(*fadeOut());
            QVERIFY2(qAbs(about()->opacity() - (1.0 - step * 0.05)) < 1e-9,
                     qPrintable(QString::number(step)));
            QCOMPARE(repaints(), before + 1);
            QVERIFY(aboutForm()->isVisible());
        }
        // The twentieth tick reaches 0, stops the timer and hides the form.
        fireTimer(*fadeOut());
        QCOMPARE(about()->opacity(), 0.0);
        QVERIFY(!fadeOut()->isActive());
        QVERIFY(!aboutForm()->isVisible());
    }

    void theNextShowingStartsAgainFromNothing() {
        startWith({});
        showFully();
        clickOverlay();
        fire(fadeOut(), 20);
        QVERIFY(!aboutForm()->isVisible());
        planetWindow()->showAbout();
        QVERIFY(aboutForm()->isVisible());
        // A shown overlay starts from opacity 0 again, not from where the last fade-out left it.
        QCOMPARE(about()->opacity(), 0.0);
        fireTimer(*fadeIn());
        QVERIFY(qAbs(about()->opacity() - 0.05) < 1e-9);
    }

    // With both fades running their steps would cancel out and the overlay would hang half-visible.
    void aClickWhileFadingInTurnsItRound() {
        startWith({});
        planetWindow()->showAbout();
        // Six ticks take the opacity to 0.3, which six fade-out ticks bring back to 0; the check
        // allows seven, and the cap of 50 keeps the loop from running forever if the timer never
        // stops.
        fire(fadeIn(), 6);
        clickOverlay();
        QVERIFY(!fadeIn()->isActive());
        QVERIFY(fadeOut()->isActive());
        int ticks = 0;
        while (fadeOut()->isActive() && ticks < 50) {
            fireTimer(*fadeOut());
            ++ticks;
        }
        QVERIFY2(ticks <= 7, qPrintable(QString::number(ticks)));
        QCOMPARE(about()->opacity(), 0.0);
        QVERIFY(!aboutForm()->isVisible());
        QVERIFY(!fadeIn()->isActive());
    }

    void showingItWhileFadingOutFadesItBackIn() {
        startWith({});
        showFully();
        clickOverlay();
        // Five fade-out ticks leave 0.75, which five fade-in ticks bring back to 1.0; the check
        // allows six.
        fire(fadeOut(), 5);
        planetWindow()->showAbout();
        QVERIFY(!fadeOut()->isActive());
        QVERIFY(fadeIn()->isActive());
        int ticks = 0;
        while (fadeIn()->isActive() && ticks < 50) {
            fireTimer(*fadeIn());
            ++ticks;
        }
        QVERIFY2(ticks <= 6, qPrintable(QString::number(ticks)));
        QCOMPARE(about()->opacity(), 1.0);
        QVERIFY(aboutForm()->isVisible());
    }

    void writingTheOpacityFromOutsideDoesNotRepaint() {
        startWith({});
        const int before = repaints();
        // The value is taken as it is and no redraw is asked for.
        about()->setOpacity(0.5);
        QCOMPARE(about()->opacity(), 0.5);
        QCOMPARE(repaints(), before);
    }

    void theVersionLineFollowsTheProgramsVersion() {
        const QString version = projectVersion();
        // The version from CMakeLists.txt must have three numeric parts, so an empty or unreadable
        // result fails here and not in the comparisons below.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
                 qPrintable(version));
        // What shows on the picture is the word and the version of the project; the blanks before it run
        // off the left of the plate.
        QCOMPARE(AboutOverlay::versionText().trimmed(), QStringLiteral("version ") + version);
        QCOMPARE(QString::fromLatin1(version::text), version);
    }

    void theVersionIsWrittenOverThePictureInThePreferencesFont_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("otherFont");
        // Each row pairs two distinct fonts, so switching to the other one must change the drawn
        // pixels.
        QTest::newRow("a sans-serif preferences font") << "DejaVu Sans"
                                                       << "DejaVu Serif";
        QTest::newRow("the default preferences font") << "times new roman"
                                                      << "DejaVu Sans Mono";
    }
    void theVersionIsWrittenOverThePictureInThePreferencesFont() {
        QFETCH(QString, font);
        QFETCH(QString, otherFont);
        startWith({{"prefsFont", font}});
        showFully();
        const QImage painted = paintedOverlay();
        QCOMPARE(about()->widget()->fontName(), font);

        // What differs from the bare picture is taken to be the version text.
        const QRect text = differenceBounds(painted, barePicture(painted.size()));
        QVERIFY2(!text.isEmpty(), "nothing is written over the picture");
        // On the version plate: after the leading blanks, around the middle of the 280-unit text box,
        // and whole within the window.
        QVERIFY2(text.top() >= 110 && text.bottom() <= 170,
                 qPrintable(QStringLiteral("rows %1 to %2").arg(text.top()).arg(text.bottom())));
        QVERIFY2(text.left() >= 150 && text.right() < aboutForm()->width() - 1,
                 qPrintable(QStringLiteral("columns %1 to %2").arg(text.left()).arg(text.right())));

        // Changing the setting alone, without showing the overlay again, must change what is
        // painted.
        setSetting(Key::prefsFontName, otherFont, ChangeOrigin::Program);
        QVERIFY(!differenceBounds(paintedOverlay(), painted).isEmpty());
        QCOMPARE(about()->widget()->fontName(), otherFont);
    }

    void nothingIsDrawnBeforeTheFadeInStarts() {
        startWith({});
        const QImage painted = paintedOverlay();
        QImage empty(painted.size(), QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        // Before showAbout the form paints nothing at all, not even the picture.
        QVERIFY(differenceBounds(painted, empty).isEmpty());
    }

    void aFailureWhileDrawingIsReportedByDraw() {
        startWith({});
        // The picture's file vanishes after start-up, before the overlay first needs its pixels.
        QTemporaryDir folder;
        const QString picture = folder.filePath(QStringLiteral("about.png"));
        QVERIFY(QFile::copy(programFile(QStringLiteral("resources/images/about.png")), picture));
        // The "about" entry now points at a copy that is removed next, so the first attempt to
        // load its pixels fails.
        rt::Runtime::instance().imageList().addImage(QStringLiteral("about"), picture);
        QVERIFY(QFile::remove(picture));
        // Boxes shown during start-up are cleared so the check below counts only the failure while
        // drawing.
        dialogs::clearShownBoxes();

        showFully();
        paintedOverlay();

        const QStringList texts = shownTexts();
        // Exactly one box is expected, with the error number at the start and the procedure and
        // class module named at the end.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("Error 53 (")), qPrintable(texts.first()));
        QVERIFY2(texts.first().endsWith(QStringLiteral(") in procedure Draw of Class Module cwAbout")),
                 qPrintable(texts.first()));
    }
};

// The test program's main runs every test slot, or only the one row named by "function:tag" when
// rerunCurrentRowAsNobody starts it.
QTEST_MAIN(AboutTest)
#include "about_test.moc"
