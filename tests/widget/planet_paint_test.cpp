// The planet widget's visibility and painting: hiding and showing with the opacity setting, where the
// picture lands on the form at a zoom, when it is rescaled, and which pixels take mouse input.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "platform/program_folder.h"
#include "platform/runtime/image_list.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/picture_scale.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/window_shape.h"
#include "settings/setting_values.h"
#include "widget/planet_widget.h"
#include "widget/wheel_zoom.h"

using namespace veyra;

namespace {

// Shorthand for the runtime's one shared image list. The planet picture is registered in it, and
// repaintAtAnUnchangedZoomDoesNotRescale reads its rescale counter from it.
rt::ImageList &images() {
    return rt::Runtime::instance().imageList();
}

// The pixels of the picture that are not fully transparent, as a region.
QRegion visiblePixels(const QImage &image) {
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        // The cast reads each row as 32-bit pixels, so the image must be in a 32-bit format such
        // as the ARGB32_Premultiplied one that paintForm makes; qAlpha takes the same byte whether
        // or not colours are premultiplied.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        // Each pass first skips a run of fully transparent pixels, then takes the run of pixels
        // with any alpha after it. For example, a row with alphas 0,0,255,128,0 adds a
        // one-pixel-high rectangle at x 2, width 2.
        while (x < image.width()) {
            while (x < image.width() && qAlpha(row[x]) == 0) ++x;
            const int start = x;
            while (x < image.width() && qAlpha(row[x]) != 0) ++x;
            // A pass that only skipped transparent pixels up to the row's end has an empty run, so
            // nothing is added for it.
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

int alphaAt(const QImage &image, QPointF point) {
    // toPoint rounds to the nearest pixel, so a centre such as (150, 156) reads exactly that
    // pixel.
    return qAlpha(image.pixel(point.toPoint()));
}

}  // namespace

// init builds a new state, planet, wheel and form for every test function, so counts such as
// refreshes() start from zero in each one.
class PlanetPaintTest : public QObject {
    Q_OBJECT

private:
    // The planet without a program around it: the test holds the settings it reads.
    Settings m_settings;
    // The state the planet paints from. aWheelNotchRunsThePaintHandlerOnce sets opacity and zoom
    // on it directly, so no refresh is counted for them.
    std::unique_ptr<WidgetState> m_state;
    std::unique_ptr<PlanetWidget> m_planet;
    platform::CompositingWatch m_compositing;
    // Turns wheel input into zoom changes on the same state the planet reads.
    std::unique_ptr<WheelZoom> m_wheel;
    // A 1200 by 1200 form holding the planet widget at its origin, so form and widget coordinates
    // are the same.
    std::unique_ptr<rt::WidgetForm> m_form;
    // Counts the widget's refresh requests, which the tests use to check that each visible change
    // asks for exactly one repaint.
    int refreshes() const { return m_planet->widget()->refreshRequests(); }

    // Paints the form the way the window system would ask for it and returns the pixels.
    QImage paintForm() {
        // Filled with transparent pixels so anything the form leaves unpainted reads alpha 0 for
        // visiblePixels and alphaAt.
        QImage image(m_form->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_form->render(&image);
        return image;
    }

private Q_SLOTS:
    void initTestCase() {
        // The image list outlives the test object, so the picture is added only when it is not
        // there yet.
        if (!images().contains(QStringLiteral("planet")))
            images().addImage(QStringLiteral("planet"),
                              programFile(QStringLiteral("resources/images/Veyra.png")));
    }
    void init() {
        settings().clear();
        // The order matters: the planet is built on the state, and the wheel needs both the
        // planet's widget and the state.
        m_state = std::make_unique<WidgetState>(m_settings);
        m_planet = std::make_unique<PlanetWidget>(*m_state);
        m_wheel = std::make_unique<WheelZoom>(*m_planet->widget(), *m_state);
        m_form.reset(new rt::WidgetForm(QStringLiteral("planet Widget"), 1200, 1200,
                                        rt::Runtime::instance().imageList(), m_compositing));
        // The widget gets 1000 by 1000 units, enough for the picture's square even at the largest
        // zoom tested, 1.2.
        m_form->addWidget(m_planet->widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
    }
    void cleanup() {
        // The form's widgets are cleared before the planet goes, so the form holds none of the
        // planet's widgets while they are destroyed; m_state is replaced by the next init.
        m_form->clearWidgets();
        m_form.reset();
        m_wheel.reset();
        m_planet.reset();
    }

    void hidingTwiceRepaintsOnce() {
        // Starting visible at 0.8: the first hide drops the opacity to 0 and asks for one repaint,
        // and the second hide changes nothing, so it must ask for none.
        m_planet->setOpacity(0.8);
        const int before = refreshes();

        m_planet->setHidden(true);
        m_planet->setHidden(true);

        QVERIFY(m_planet->hidden());
        QCOMPARE(m_planet->opacity(), 0.0);
        QCOMPARE(refreshes(), before + 1);
    }

    void hidingAPlanetThatPaintsAtZeroAlreadyRepaintsNothing() {
        // As the orientation hide leaves it: nothing seen changes, so nothing is painted.
        m_planet->setOpacity(0.0);
        // The opacity is already 0, so hiding changes no pixel and the count stays at zero.
        m_planet->setHidden(true);
        QCOMPARE(refreshes(), 0);
    }

    void showingAgainTakesTheOpacityFromTheSetting_data() {
        QTest::addColumn<QString>("opacitySetting");
        QTest::addColumn<double>("expected");
        QTest::newRow("a setting of 40 gives 0.4, not the value before hiding") << "40" << 0.4;
        QTest::newRow("a setting of 100 gives full opacity") << "100" << 1.0;
        QTest::newRow("an empty setting gives 0") << "" << 0.0;
        QTest::newRow("a setting with text after the number reads the number") << "75%" << 0.75;
    }
    void showingAgainTakesTheOpacityFromTheSetting() {
        QFETCH(QString, opacitySetting);
        QFETCH(double, expected);
        // The planet starts at 0.9, so the 40 row proves that showing reads the setting rather
        // than restoring the value from before the hide.
        m_planet->setOpacity(0.9);
        m_planet->setHidden(true);
        // A hidden planet keeps painting at 0 whatever the setting becomes meanwhile.
        setSetting(Key::opacityPercent, opacitySetting, ChangeOrigin::Program);
        QCOMPARE(m_planet->opacity(), 0.0);
        // Counted after the setting changes, so only the repaint caused by showing is measured.
        const int before = refreshes();

        m_planet->setHidden(false);

        QVERIFY(!m_planet->hidden());
        QCOMPARE(m_planet->opacity(), expected);
        // A repaint is expected only when the shown opacity differs from the 0 painted while
        // hidden; the empty-setting row stays at 0 and expects none.
        QCOMPARE(refreshes(), before + (expected != 0.0 ? 1 : 0));
    }

    void showingAWidgetThatIsNotHiddenDoesNothing() {
        m_planet->setOpacity(0.9);
        const int before = refreshes();

        // The planet is not hidden, so this call must keep 0.9 and ask for no repaint.
        m_planet->setHidden(false);

        QCOMPARE(m_planet->opacity(), 0.9);
        QCOMPARE(refreshes(), before);
    }

    void eachNewOpacityRepaintsOnce() {
        m_planet->setOpacity(0.5);
        m_planet->setOpacity(0.7);
        // Repeating 0.7 is no change, so only the first two calls repaint: 2 in all.
        m_planet->setOpacity(0.7);

        QCOMPARE(m_planet->opacity(), 0.7);
        QCOMPARE(refreshes(), 2);
    }

    void theOpacitySettingRepaintsOnceWhereverItIsChanged_data() {
        QTest::addColumn<ChangeOrigin>("origin");
        QTest::newRow("read from the file") << ChangeOrigin::File;
        QTest::newRow("set by the preferences window") << ChangeOrigin::Preferences;
        QTest::newRow("set by the program") << ChangeOrigin::Program;
    }
    void theOpacitySettingRepaintsOnceWhereverItIsChanged() {
        QFETCH(ChangeOrigin, origin);
        // Each origin writes 40 twice. The first write changes the opacity to 0.4 and repaints;
        // the second writes the same value and must not.
        setSetting(Key::opacityPercent, QStringLiteral("40"), origin);
        setSetting(Key::opacityPercent, QStringLiteral("40"), origin);
        QCOMPARE(m_planet->opacity(), 0.4);
        QCOMPARE(refreshes(), 1);
    }

    void aWheelNotchRunsThePaintHandlerOnce() {
        // As the planet window has it: the form only as large as the drawing, painted once already.
        m_state->setOpacity(1.0);
        m_state->setZoom(0.25);
        m_form->setBackingFitsDrawing(true);
        // The first paint happens before counting starts, so the one paint counted afterwards is
        // the notch's own.
        paintForm();
        int paints = 0;
        connect(m_planet->widget(), &rt::WidgetBase::paint, this, [&paints] { ++paints; });
        const int before = refreshes();

        // One line away from the user: 2 % larger.
        m_wheel->onWheel(Qt::NoButton, Qt::ControlModifier, 1);
        paintForm();

        QCOMPARE(m_planet->zoom(), 0.27);
        QCOMPARE(settings().text(Key::planetSizePercent), QStringLiteral("27"));
        QCOMPARE(refreshes(), before + 1);
        // The paint handler runs once for the notch, even though the backing is sized to the
        // drawing.
        QCOMPARE(paints, 1);
    }

    void lockingDoesNotRepaint() {
        // Locking changes nothing that is seen, so no repaint is asked for.
        m_planet->setLocked(true);
        QVERIFY(m_planet->locked());
        QCOMPARE(refreshes(), 0);
    }

    // Each run of the paint handler does the whole drawing's work, measuring ones included.
    void oneWheelNotchDrawsThePlanetOnce_data() {
        QTest::addColumn<bool>("fitsDrawing");
        QTest::newRow("a window that fits its size to the drawing") << true;
        QTest::newRow("a window that keeps its whole size") << false;
    }
    void oneWheelNotchDrawsThePlanetOnce() {
        QFETCH(bool, fitsDrawing);
        m_form->setBackingFitsDrawing(fitsDrawing);
        m_planet->setOpacity(1.0);
        // With the zoom direction set to "down", the downward notch sent below is expected to
        // enlarge the planet.
        m_planet->setZoomDirection(QStringLiteral("down"));
        m_planet->setZoom(0.5);
        m_form->showForm();
        // The real window is shown and the test waits for its first paint. The extra 50 ms lets
        // any paints still queued from showing it run before counting starts.
        QVERIFY(QTest::qWaitFor([&] { return m_form->paintCount() > 0; }));
        QTest::qWait(50);

        int draws = 0;
        int measures = 0;
        rt::WidgetBase *widget = m_planet->widget();
        // The lambda captures the local counters by reference, so the connection is kept and cut
        // before they go out of scope.
        const QMetaObject::Connection counting =
            connect(widget, &rt::WidgetBase::paint, this,
                    [&](rt::PaintContext &paint) { ++(paint.measuring() ? measures : draws); });
        const int paintsBefore = m_form->paintCount();
        const QPointF where(150, 150);
        // An angle delta of (0, -120) is one notch turned down. With Ctrl held and the "down"
        // direction, the zoom is expected to go from 0.5 to 0.52.
        QWheelEvent wheel(where, where, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_form.get(), &wheel);
        QVERIFY(QTest::qWaitFor([&] { return m_form->paintCount() > paintsBefore; }));
        // Anything else the notch queued runs too.
        QTest::qWait(50);
        disconnect(counting);

        // qFuzzyCompare is used because the new zoom comes from adding doubles and may not be
        // exactly 0.52.
        QVERIFY(qFuzzyCompare(m_planet->zoom(), 0.52));
        QCOMPARE(m_form->paintCount() - paintsBefore, 1);
        QCOMPARE(draws, 1);
        // The planet tells its window where it draws: neither the area to repaint nor the window's
        // size takes a measuring pass of the paint handler.
        QCOMPARE(measures, 0);
        m_form->hideForm();
    }

    void repaintAtAnUnchangedZoomDoesNotRescale() {
        m_planet->setOpacity(1.0);
        // The first paint at 0.31 makes one rescaled copy, and afterFirst is counted after it.
        m_planet->setZoom(0.31);
        paintForm();
        const int afterFirst = images().rescaleCount();

        paintForm();
        paintForm();
        // Repaints at the same zoom reuse that copy, so the count does not move.
        QCOMPARE(images().rescaleCount(), afterFirst);

        m_planet->setZoom(0.33);
        paintForm();
        // A new zoom needs exactly one new rescale.
        QCOMPARE(images().rescaleCount(), afterFirst + 1);
    }

    void pictureCoversItsSquareAtTheZoom_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("at a quarter") << 0.25;
        QTest::newRow("at half size") << 0.5;
        QTest::newRow("at the largest zoom") << 1.2;
        QTest::newRow("at the smallest zoom") << 0.05;
    }
    void pictureCoversItsSquareAtTheZoom() {
        QFETCH(double, zoom);
        m_planet->setOpacity(1.0);
        m_planet->setZoom(zoom);

        const QImage image = paintForm();

        // The picture's square, given in picture units and scaled by the zoom. At 0.5 it runs from
        // (7.5, 13.5) to (292.5, 298.5); at 1.2 from (18, 32.4) to (702, 716.4).
        const QRectF square(QPointF(15 * zoom, 27 * zoom), QPointF(585 * zoom, 597 * zoom));
        const QRect painted = visiblePixels(image).boundingRect();
        // The picture fills its square up to its own transparent margin, and never goes past it.
        QVERIFY2(square.adjusted(-1, -1, 1, 1).contains(QRectF(painted)),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(painted.x())
                                .arg(painted.y())
                                .arg(painted.width())
                                .arg(painted.height())));
        // A lower bound of 90 % of the square catches a picture drawn too small, which the
        // containment check alone would let pass.
        QVERIFY(painted.width() >= 0.9 * square.width());
        QVERIFY(painted.height() >= 0.9 * square.height());
        QCOMPARE(alphaAt(image, square.center()), 255);
        // Three pixels past the right and bottom edges must be fully transparent.
        QCOMPARE(alphaAt(image, QPointF(square.right() + 3, square.center().y())), 0);
        QCOMPARE(alphaAt(image, QPointF(square.center().x(), square.bottom() + 3)), 0);
    }

    void paintedAlphaFollowsTheOpacity() {
        m_planet->setZoom(0.5);
        m_planet->setOpacity(0.4);

        const QImage image = paintForm();

        // At zoom 0.5, (150, 156) is the square's centre, where the picture is opaque. Opacity 0.4
        // gives 0.4 × 255 = 102, and 2 either side allows for rounding.
        QVERIFY(qAbs(alphaAt(image, QPointF(300 * 0.5, 312 * 0.5)) - 102) <= 2);
    }

    void inputRegionIsThePaintedDiscWithoutTheTransparentCorners() {
        const double zoom = 0.5;
        m_planet->setOpacity(1.0);
        m_planet->setZoom(zoom);

        const QImage image = paintForm();

        const QRegion input = m_form->inputRegion();
        // The same pixels, however either region happens to be split into rectangles.
        QVERIFY(!input.isEmpty());
        // An empty xor means both regions cover exactly the same pixels.
        QVERIFY(input.xored(visiblePixels(image)).isEmpty());
        const QRectF square(QPointF(15 * zoom, 27 * zoom), QPointF(585 * zoom, 597 * zoom));
        QVERIFY(input.contains(square.center().toPoint()));
        // Four pixels in from the square's corners lie in the disc's transparent corners, so they
        // must take no input.
        const QPoint inset(4, 4);
        QVERIFY(!input.contains(square.topLeft().toPoint() + inset));
        QVERIFY(!input.contains(square.bottomRight().toPoint() - inset));
        QVERIFY(!input.contains(QPoint(square.right() + 3, square.bottom() + 3)));
    }

    void atTwoPixelsAPointThePictureIsScaledToThosePixels() {
        m_planet->setOpacity(1.0);
        m_planet->setZoom(0.5);
        // The image is twice the form's size and has a pixel ratio of 2, so the form draws at two
        // pixels per unit.
        QImage image(m_form->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);

        m_form->render(&image);

        // 570 units at 50 % start at (7.5, 13.5), on whole units (8, 14): pixels (16, 28), 570 across,
        // exactly the PNG scaled once to 570 pixels rather than a 285-pixel copy blown up.
        QImage drawn = image.copy(QRect(16, 28, 570, 570));
        // The copy keeps a pixel ratio of 2, so it is set back to 1 to compare plain pixels
        // against the expected image.
        drawn.setDevicePixelRatio(1);
        QImage expected(programFile(QStringLiteral("resources/images/Veyra.png")));
        // Converted to the rendered format, so QCOMPARE compares pixel values and not formats.
        expected.convertTo(QImage::Format_ARGB32_Premultiplied);
        expected = rt::smoothScaled(expected, QSize(570, 570));
        QCOMPARE(drawn, expected);
        // Input still counts in units: the disc's centre, not its doubled position.
        QVERIFY(m_form->inputRegion().contains(QPoint(150, 156)));
        QVERIFY(!m_form->inputRegion().contains(QPoint(400, 400)));
    }

    void hiddenWidgetPaintsNothingAndTakesNoInput() {
        m_planet->setOpacity(1.0);
        m_planet->setZoom(0.5);
        paintForm();
        // Before hiding, the painted planet takes input, so an empty region afterwards is caused
        // by the hide.
        QVERIFY(!m_form->inputRegion().isEmpty());

        m_planet->setHidden(true);
        const QImage image = paintForm();

        QVERIFY(m_form->inputRegion().isEmpty());
        // A hidden planet paints at opacity 0, so no pixel keeps any alpha and the input region
        // that follows the painted pixels is empty as well.
        QVERIFY(visiblePixels(image).isEmpty());
    }
};

QTEST_MAIN(PlanetPaintTest)
#include "planet_paint_test.moc"
