// The planet widget's zoom: the clamps, when a write asks for a repaint, and Ctrl + wheel, both as the
// handler sees it and as a real wheel event reaches it through the form.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/window_shape.h"
#include "settings/setting_values.h"
#include "widget/planet_widget.h"
#include "widget/wheel_zoom.h"

using namespace veyra;

// Tests the planet's zoom without starting the program. It uses a WidgetState over settings the
// test owns, the PlanetWidget on it, and a WheelZoom driving that planet's widget, all rebuilt for
// each test by init.
class PlanetZoomTest : public QObject {
    Q_OBJECT

private:
    // The planet without a program around it: the test holds the settings it reads.
    Settings m_settings;
    std::unique_ptr<WidgetState> m_state;
    std::unique_ptr<PlanetWidget> m_planet;
    // Built from the planet's widget and the state, so cleanup releases it before the planet.
    std::unique_ptr<WheelZoom> m_wheel;
    // The number of repaints the planet's widget has been asked for. Tests compare it, or its
    // change across one step, because setup writes can ask for repaints too.
    int refreshes() const { return m_planet->widget()->refreshRequests(); }

private Q_SLOTS:
    // The settings are emptied first so each test starts from defaults; the objects are then built
    // in the order they depend on each other: state, planet, wheel.
    void init() {
        settings().clear();
        m_state = std::make_unique<WidgetState>(m_settings);
        m_planet = std::make_unique<PlanetWidget>(*m_state);
        m_wheel = std::make_unique<WheelZoom>(*m_planet->widget(), *m_state);
    }
    // The wheel goes first because it was built from the planet's widget; m_state is left for the
    // next init to replace.
    void cleanup() {
        m_wheel.reset();
        m_planet.reset();
    }

    // Building the planet must not count as a repaint request, so later tests can count from zero.
    void newWidgetStartsAtATenthWithoutARepaint() {
        QCOMPARE(m_planet->zoom(), 0.1);
        QCOMPARE(m_planet->zoomDirection(), QString());
        QCOMPARE(m_planet->opacity(), 0.0);
        QVERIFY(!m_planet->locked());
        QVERIFY(!m_planet->hidden());
        QCOMPARE(refreshes(), 0);
    }

    // The stored zoom is held to the range 0.05 to 1.2. The bounds themselves are kept, and values
    // a ten-millionth outside them are pulled back.
    void zoomIsClampedToItsRange_data() {
        QTest::addColumn<double>("written");
        QTest::addColumn<double>("stored");
        QTest::newRow("5 is stored as the largest zoom 1.2") << 5.0 << 1.2;
        QTest::newRow("0 is stored as the smallest zoom 0.05") << 0.0 << 0.05;
        QTest::newRow("a negative value is stored as 0.05") << -3.0 << 0.05;
        QTest::newRow("the upper bound 1.2 is stored unchanged") << 1.2 << 1.2;
        QTest::newRow("the lower bound 0.05 is stored unchanged") << 0.05 << 0.05;
        QTest::newRow("a value inside the range is stored unchanged") << 0.52 << 0.52;
        QTest::newRow("just above the upper bound is clamped") << 1.2000001 << 1.2;
        QTest::newRow("just below the lower bound is clamped") << 0.0499999 << 0.05;
    }
    void zoomIsClampedToItsRange() {
        QFETCH(double, written);
        QFETCH(double, stored);

        m_planet->setZoom(written);

        QCOMPARE(m_planet->zoom(), stored);
        // Each row writes a value whose clamped result differs from the default 0.1, so each write
        // asks for exactly one repaint.
        QCOMPARE(refreshes(), 1);
    }

    // Writing the zoom already stored, the default 0.1, asks for nothing. The first 0.4 asks once,
    // and the repeat adds no second request.
    void writingTheStoredZoomAsksForNoRepaint() {
        m_planet->setZoom(0.1);
        QCOMPARE(refreshes(), 0);

        m_planet->setZoom(0.4);
        m_planet->setZoom(0.4);
        QCOMPARE(refreshes(), 1);
    }

    // Both writes count, for 2 requests, although the stored value is 1.2 after each: a write past
    // a bound is not treated as a repeat of the bound.
    void writingBeyondABoundAgainStillAsksForARepaint() {
        m_planet->setZoom(1.2);
        m_planet->setZoom(5.0);

        QCOMPARE(m_planet->zoom(), 1.2);
        QCOMPARE(refreshes(), 2);
    }

    void zoomDirectionRepaintsOnlyWhenItChanges() {
        m_planet->setZoomDirection(QStringLiteral("up"));
        m_planet->setZoomDirection(QStringLiteral("up"));
        QCOMPARE(refreshes(), 1);
        m_planet->setZoomDirection(QStringLiteral("down"));
        QCOMPARE(refreshes(), 2);
    }

    // Each wheel line moves the zoom by 0.02. With direction down, or any text but up, a positive
    // line offset enlarges: 0.25 + 0.02 = 0.27, and -3 lines give 0.25 - 0.06 = 0.19; up reverses
    // the sign. Ctrl must be the only modifier apart from Alt, and no button may be held. The
    // gauge text is the zoom in hundredths, so 0.27 gives 27.
    void wheelZoomsOnlyWithCtrlAlone_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("startZoom");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("lineOffset");
        QTest::addColumn<QString>("ignoreMouse");
        QTest::addColumn<double>("expectedZoom");
        QTest::addColumn<QString>("expectedGaugeSize");
        QTest::addColumn<int>("expectedRefreshes");
        QTest::newRow("Ctrl and one line towards the user enlarges by 0.02")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "0" << 0.27 << "27"
            << 1;
        QTest::newRow("Ctrl and three lines away from the user shrinks by 0.06")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << -3 << "0" << 0.19 << "19"
            << 1;
        QTest::newRow("with the direction up the same line shrinks")
            << "up" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "0" << 0.23 << "23" << 1;
        QTest::newRow("with the direction up a line away enlarges")
            << "up" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << -1 << "0" << 0.27 << "27"
            << 1;
        QTest::newRow("any other direction text is the normal direction")
            << "sideways" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "0" << 0.27 << "27"
            << 1;
        QTest::newRow("Ctrl with Shift does nothing")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1 << "0"
            << 0.25 << "unchanged" << 0;
        QTest::newRow("Ctrl with the left button does nothing")
            << "down" << 0.25 << int(Qt::LeftButton) << int(Qt::ControlModifier) << 1 << "0" << 0.25
            << "unchanged" << 0;
        QTest::newRow("Ctrl with the middle button does nothing")
            << "down" << 0.25 << int(Qt::MiddleButton) << int(Qt::ControlModifier) << 1 << "0" << 0.25
            << "unchanged" << 0;
        QTest::newRow("Alt does not count: Ctrl and Alt enlarge as Ctrl alone does")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier | Qt::AltModifier) << 1 << "0"
            << 0.27 << "27" << 1;
        QTest::newRow("the wheel with no key does nothing")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::NoModifier) << 1 << "0" << 0.25 << "unchanged"
            << 0;
        QTest::newRow("Shift alone does nothing")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ShiftModifier) << 1 << "0" << 0.25
            << "unchanged" << 0;
        // At a bound the clamped zoom equals the stored one, so no repaint is asked for, yet the
        // gauge is still written, 120 here, replacing the marker text.
        QTest::newRow("at 1.2 a further enlarging line keeps 1.2 and paints nothing new")
            << "down" << 1.2 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "0" << 1.2 << "120"
            << 0;
        QTest::newRow("at 0.05 a further shrinking line keeps 0.05 and paints nothing new")
            << "down" << 0.05 << int(Qt::NoButton) << int(Qt::ControlModifier) << -1 << "0" << 0.05 << "5"
            << 0;
        // Only the exact text 1 turns the wheel off; the next row shows that true does not.
        QTest::newRow("ignoreMouse 1 ignores the wheel")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "1" << 0.25
            << "unchanged" << 0;
        QTest::newRow("an ignoreMouse other than 1 lets the wheel zoom")
            << "down" << 0.25 << int(Qt::NoButton) << int(Qt::ControlModifier) << 1 << "true" << 0.27 << "27"
            << 1;
    }
    void wheelZoomsOnlyWithCtrlAlone() {
        QFETCH(QString, direction);
        QFETCH(double, startZoom);
        QFETCH(int, buttons);
        QFETCH(int, modifiers);
        QFETCH(int, lineOffset);
        QFETCH(QString, ignoreMouse);
        QFETCH(double, expectedZoom);
        QFETCH(QString, expectedGaugeSize);
        QFETCH(int, expectedRefreshes);
        // A text that no wheel step writes, set before the zoom, which follows the setting.
        setSetting(Key::planetSizePercent, QStringLiteral("unchanged"), ChangeOrigin::Program);
        m_planet->setZoomDirection(direction);
        m_planet->setZoom(startZoom);
        setSetting(Key::ignoreMouse, ignoreMouse, ChangeOrigin::Program);
        // Counted after the setup writes, which ask for repaints of their own, so only the wheel's
        // request is compared.
        const int before = refreshes();

        m_wheel->onWheel(Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers), lineOffset);

        // 0.25 + 0.02 need not equal 0.27 exactly in binary floating point, so the zoom is
        // compared fuzzily and printed to 17 digits on failure.
        QVERIFY2(qFuzzyCompare(m_planet->zoom(), expectedZoom),
                 qPrintable(QString::number(m_planet->zoom(), 'g', 17)));
        QCOMPARE(setting(Key::planetSizePercent), expectedGaugeSize);
        QCOMPARE(refreshes() - before, expectedRefreshes);
    }

    // Ten single-line steps from 0.25 reach 0.45 through ten floating-point additions, which need
    // not sum to 0.45 exactly, yet the gauge text must read 45.
    void repeatedWheelStepsKeepTheGaugeSizeText() {
        m_planet->setZoom(0.25);
        for (int line = 0; line < 10; ++line) m_wheel->onWheel(Qt::NoButton, Qt::ControlModifier, 1);

        QVERIFY(qFuzzyCompare(m_planet->zoom(), 0.45));
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("45"));
    }

    // Points the settings at a file in a temporary folder, then checks that a wheel step changes
    // the gauge in memory while no file is created.
    void wheelKeepsTheNewSizeInMemoryOnly() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        settings().location().section = QStringLiteral("Software\\Veyra");
        settings().location().file = folder.filePath(QStringLiteral("settings.ini"));
        m_planet->setZoom(0.25);

        m_wheel->onWheel(Qt::NoButton, Qt::ControlModifier, 1);

        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("27"));
        QVERIFY(!QFileInfo::exists(settings().location().file));
        // The folder is deleted when this test function returns, so the location is cleared rather
        // than left pointing at it.
        settings().location().file.clear();
    }

    // Qt reports 120 units of angle delta per wheel notch, negative when the wheel turns towards
    // the user. Two half notches of -60 add up to one step of 0.02, while one alone stays below a
    // step. A point at 1100, 1100 lies inside the 1200-pixel form but outside the planet's
    // 1000-pixel area.
    void realWheelEventReachesTheWidget_data() {
        QTest::addColumn<QList<int>>("angleDeltas");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<double>("expectedZoom");
        QTest::newRow("one notch towards the user with Ctrl enlarges by one step")
            << QList<int>{-120} << int(Qt::ControlModifier) << QPoint(300, 300) << 0.27;
        QTest::newRow("two notches away from the user with Ctrl shrink by two steps")
            << QList<int>{240} << int(Qt::ControlModifier) << QPoint(300, 300) << 0.21;
        QTest::newRow("two half notches of a fine wheel add up to one step")
            << QList<int>{-60, -60} << int(Qt::ControlModifier) << QPoint(300, 300) << 0.27;
        QTest::newRow("a half notch alone does nothing yet")
            << QList<int>{-60} << int(Qt::ControlModifier) << QPoint(300, 300) << 0.25;
        QTest::newRow("Ctrl and Shift together do nothing")
            << QList<int>{-120} << int(Qt::ControlModifier | Qt::ShiftModifier) << QPoint(300, 300) << 0.25;
        QTest::newRow("no modifier does nothing")
            << QList<int>{-120} << int(Qt::NoModifier) << QPoint(300, 300) << 0.25;
        QTest::newRow("a wheel outside the widget's area does nothing")
            << QList<int>{-120} << int(Qt::ControlModifier) << QPoint(1100, 1100) << 0.25;
    }
    void realWheelEventReachesTheWidget() {
        QFETCH(QList<int>, angleDeltas);
        QFETCH(int, modifiers);
        QFETCH(QPoint, position);
        QFETCH(double, expectedZoom);
        // The real path: a 1200 × 1200 form holds the planet's widget at 0, 0 in a 1000 × 1000
        // area, and events are sent to the form rather than to the widget.
        platform::CompositingWatch compositing;
        std::unique_ptr<rt::WidgetForm> form(new rt::WidgetForm(
            QStringLiteral("planet Widget"), 1200, 1200, rt::Runtime::instance().imageList(), compositing));
        form->addWidget(m_planet->widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
        m_planet->setZoomDirection(QStringLiteral("down"));
        m_planet->setZoom(0.25);

        for (int delta : angleDeltas) {
            const QPointF where(position);
            // The form and screen positions are the same point, there is no pixel delta, and the
            // vertical angle delta carries the notch count.
            QWheelEvent wheel(where, where, QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
            QApplication::sendEvent(form.get(), &wheel);
        }

        QVERIFY2(qFuzzyCompare(m_planet->zoom(), expectedZoom),
                 qPrintable(QString::number(m_planet->zoom(), 'g', 17)));
        // Takes the planet's widget off the form before the form is destroyed at the end of scope;
        // the widget came from m_planet, which cleanup releases.
        form->clearWidgets();
    }
};

QTEST_MAIN(PlanetZoomTest)
#include "planet_zoom_test.moc"
