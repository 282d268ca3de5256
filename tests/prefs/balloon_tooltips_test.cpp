// The help balloons: which control shows one under which switch, one balloon window at a time, and
// when it shows and goes.
#include "prefs/balloon_tooltips.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/balloon_tip.h"
#include "prefs/prefs_support.h"
#include "settings/setting_values.h"
#include "support/test_support.h"

using namespace veyra;
using veyra::test::fireTimer;
using veyra::test::moveOver;

namespace {

// Sends a Leave event straight to the control without moving the real pointer, so the balloon's
// leave handling runs at once, inside this call, and the next line can check its result.
void leave(QWidget *control) {
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(control, &left);
}

// Walks every top-level widget and keeps those that are BalloonTip windows. A duplicated balloon
// would still be a top-level window, so the size of this list proves that only one balloon exists
// at a time.
QList<platform::BalloonTip *> balloonWindows() {
    QList<platform::BalloonTip *> found;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *balloon = qobject_cast<platform::BalloonTip *>(window)) found.append(balloon);
    return found;
}

// A window with a frame standing in for every named control of the table, with or without a balloon.
struct PanelWindow {
    // Parent of every frame made below, so the frames are deleted with it when a test's
    // PanelWindow goes out of scope.
    QWidget window;
    prefs::ControlWidgets controls;
    // Makes one 100 by 100 frame for each table row that has an id, because rows without one
    // cannot be registered in controls. The frames are named after their rows and all sit at the
    // window's origin. installHelpBalloons runs only after every frame is registered, and the
    // window is shown before any test hovers over a control.
    PanelWindow() {
        window.resize(400, 400);
        for (const prefs::Control &row : prefs::controls()) {
            if (!row.id) continue;
            auto *frame = new QFrame(&window);
            frame->setObjectName(QLatin1String(row.name));
            frame->resize(100, 100);
            controls.set(*row.id, frame);
        }
        installHelpBalloons(controls, &window);
        window.show();
    }
    // Looks up the frame registered for id through ControlWidgets' operator[].
    QWidget *control(prefs::Ctl id) { return controls[id]; }
};

}  // namespace

class BalloonTooltipsTest : public QObject {
    Q_OBJECT

    // The balloons without a program around them: the test holds the settings they read.
    Settings m_settings;

private Q_SLOTS:
    void init() {
        // Runs before every test and every data row: both switches start at "1", so a test that
        // never touches them sees balloons as enabled.
        setSetting(Key::enableTooltips, QStringLiteral("1"), ChangeOrigin::Program);
        setSetting(Key::enableBalloonTooltips, QStringLiteral("1"), ChangeOrigin::Program);
    }
    // currentBalloon() is shared beyond any one test. Destroying it after each test keeps a
    // balloon, and the control it points at, from carrying into the next test, whose PanelWindow
    // is new.
    void cleanup() { destroyToolTip(); }

    // Each control gets two rows: one with only its own switch on, where it must show, and one
    // with only the other switch on, where it must not. A control wired to the wrong switch fails
    // one of the pair. The last three rows hold the switch values to an exact "1" and cover a
    // control that has no balloon at all.
    void eachControlShowsItsBalloonOnlyUnderItsOwnSwitch_data() {
        QTest::addColumn<prefs::Ctl>("control");
        QTest::addColumn<QString>("enableTooltips");
        QTest::addColumn<QString>("enableBalloonTooltips");
        QTest::addColumn<bool>("shows");
        const QList<prefs::Ctl> underTooltips = {
            prefs::Ctl::fraConfig,      prefs::Ctl::fraConfigInner, prefs::Ctl::fraSounds,
            prefs::Ctl::fraSoundsInner, prefs::Ctl::fraWindow,      prefs::Ctl::fraWindowInner,
            prefs::Ctl::fraPosition,    prefs::Ctl::fraAbout,       prefs::Ctl::chkEnableResizing};
        const QList<prefs::Ctl> underBalloons = {
            prefs::Ctl::fraGeneral,       prefs::Ctl::fraGeneralInner,        prefs::Ctl::fraFonts,
            prefs::Ctl::fraFontsInner,    prefs::Ctl::fraDevelopment,         prefs::Ctl::fraDevelopmentInner,
            prefs::Ctl::fraPositionInner, prefs::Ctl::txtPrefsFontCurrentSize};
        for (const prefs::Ctl name : underTooltips) {
            QTest::addRow("%s shows with tooltips on and balloons off", prefs::row(name).name) << name << "1"
                                                                                               << "0" << true;
            QTest::addRow("%s stays away with tooltips off and balloons on", prefs::row(name).name)
                << name << "0"
                << "1" << false;
        }
        for (const prefs::Ctl name : underBalloons) {
            QTest::addRow("%s stays away with tooltips on and balloons off", prefs::row(name).name)
                << name << "1"
                << "0" << false;
            QTest::addRow("%s shows with tooltips off and balloons on", prefs::row(name).name) << name << "0"
                                                                                               << "1" << true;
        }
        QTest::newRow("a switch must read exactly 1: \"true\" is off") << prefs::Ctl::fraConfig << "true"
                                                                       << "1" << false;
        QTest::newRow("a switch must read exactly 1: \" 1\" is off") << prefs::Ctl::fraGeneral << "1"
                                                                     << " 1" << false;
        QTest::newRow("a control without a balloon shows none with both on") << prefs::Ctl::btnSave << "1"
                                                                             << "1" << false;
    }
    void eachControlShowsItsBalloonOnlyUnderItsOwnSwitch() {
        QFETCH(prefs::Ctl, control);
        QFETCH(QString, enableTooltips);
        QFETCH(QString, enableBalloonTooltips);
        QFETCH(bool, shows);
        PanelWindow panels;
        // The switches are set after installHelpBalloons has run, so the test needs them to be
        // read when the pointer arrives, not when the balloons are installed.
        setSetting(Key::enableTooltips, enableTooltips, ChangeOrigin::Program);
        setSetting(Key::enableBalloonTooltips, enableBalloonTooltips, ChangeOrigin::Program);
        moveOver(panels.control(control));
        QCOMPARE(currentBalloon() != nullptr, shows);
        if (shows) {
            // When a balloon shows, it must belong to the hovered frame and carry the title from
            // that control's table row; QVERIFY(help) guards the dereference that follows.
            const std::optional<prefs::Balloon> &help = prefs::row(control).balloon;
            QVERIFY(help);
            QCOMPARE(currentBalloon()->control(), panels.control(control));
            QCOMPARE(currentBalloon()->title(), QString::fromUtf8(help->title));
        }
    }

    void movingOverOneControlKeepsOneBalloonWindow() {
        PanelWindow panels;
        QWidget *general = panels.control(prefs::Ctl::fraGeneral);
        moveOver(general);
        const QPointer<platform::BalloonTip> first = currentBalloon();
        QVERIFY(first);
        // Fifty moves to different points inside the same frame. A QPointer becomes null if its
        // object is deleted, so comparing it with the current balloon proves the same window
        // survived every move.
        for (int i = 0; i < 50; ++i) moveOver(general, QPoint(5 + i, 7));
        QCOMPARE(currentBalloon(), first.data());
        QCOMPARE(balloonWindows().size(), 1);
    }

    void anotherControlReplacesTheBalloon() {
        PanelWindow panels;
        moveOver(panels.control(prefs::Ctl::fraGeneral));
        const QPointer<platform::BalloonTip> first = currentBalloon();
        moveOver(panels.control(prefs::Ctl::fraGeneralInner));
        // Moving to another control deleted the first balloon (its QPointer is now null) rather
        // than reusing it, and the single remaining window belongs to the inner frame.
        QVERIFY(!first);
        QCOMPARE(balloonWindows().size(), 1);
        QCOMPARE(currentBalloon()->control(), panels.control(prefs::Ctl::fraGeneralInner));
    }

    void aNewTextOrTitleRebuildsTheBalloon_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("rebuilt");
        // Repeats exactly the pair the test creates first, so this row checks that an identical
        // call keeps the balloon window.
        QTest::newRow("the same text and title keep the balloon") << "Some help."
                                                                  << "Help on it" << false;
        QTest::newRow("another text rebuilds it") << "Other help."
                                                  << "Help on it" << true;
        QTest::newRow("another title rebuilds it") << "Some help."
                                                   << "Help on that" << true;
    }
    void aNewTextOrTitleRebuildsTheBalloon() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, rebuilt);
        // A bare widget is enough here, because createHelpBalloon is called directly twice and no
        // hovering is involved.
        QWidget control;
        createHelpBalloon(&control, QStringLiteral("Some help."), QStringLiteral("Help on it"));
        const QPointer<platform::BalloonTip> first = currentBalloon();
        createHelpBalloon(&control, text, title);
        // first.isNull() tells whether the second call deleted the first balloon. Either way, the
        // current balloon must carry the second pair and be the only window.
        QCOMPARE(first.isNull(), rebuilt);
        QCOMPARE(currentBalloon()->text(), text);
        QCOMPARE(currentBalloon()->title(), title);
        QCOMPARE(balloonWindows().size(), 1);
    }

    void theBalloonShowsAfterTheDelayAndGoesAfterItsTime() {
        PanelWindow panels;
        QWidget *resizing = panels.control(prefs::Ctl::chkEnableResizing);
        // The first move makes the balloon, the next starts its wait (a real pointer already rests
        // on the control when the balloon is made, and the wait starts at once).
        moveOver(resizing);
        moveOver(resizing, QPoint(6, 6));
        platform::BalloonTip *balloon = currentBalloon();
        QVERIFY(balloon);
        // Pins the two intervals the balloon is built with: 600 ms before showing and 7500 ms of
        // being visible.
        QCOMPARE(balloon->delayTimer().interval(), 600);
        QCOMPARE(balloon->visibleTimer().interval(), 7500);
        QVERIFY(balloon->delayTimer().isActive());
        QVERIFY(!balloon->isVisible());

        // fireTimer triggers the timeout at once, so the test never waits the real 600 ms.
        fireTimer(balloon->delayTimer());
        QVERIFY(balloon->isVisible());
        QVERIFY(balloon->hasIcon());
        QCOMPARE(balloon->title(), QStringLiteral("Help on Resizing"));
        QCOMPARE(balloon->text(), QStringLiteral("This allows you to resize the whole prefs window\r\n"
                                                 "by dragging the bottom right corner of the window.\r\n"
                                                 "It provides an alternative method of supporting\r\n"
                                                 "high DPI screens."));
        // Showing starts the visible timer; firing it below must hide the balloon again.
        QVERIFY(balloon->visibleTimer().isActive());

        fireTimer(balloon->visibleTimer());
        QVERIFY(!balloon->isVisible());
        // Its time is over until the pointer leaves and comes back.
        moveOver(resizing);
        // The time is over, so a further move over the control must not restart the delay.
        QVERIFY(!balloon->delayTimer().isActive());
        leave(resizing);
        moveOver(resizing);
        // After a Leave and a fresh move over the control, the delay timer runs again.
        QVERIFY(balloon->delayTimer().isActive());
    }

    void leavingTheControlTakesTheBalloonDown() {
        PanelWindow panels;
        QWidget *general = panels.control(prefs::Ctl::fraGeneral);
        moveOver(general);
        moveOver(general, QPoint(6, 6));
        fireTimer(currentBalloon()->delayTimer());
        QVERIFY(currentBalloon()->isVisible());
        leave(general);
        // Leaving while the balloon is visible both hides it and stops its visible timer.
        QVERIFY(!currentBalloon()->isVisible());
        QVERIFY(!currentBalloon()->visibleTimer().isActive());
    }

    void destroyingRemovesTheBalloonWindow() {
        PanelWindow panels;
        moveOver(panels.control(prefs::Ctl::fraGeneral));
        QVERIFY(currentBalloon());
        destroyToolTip();
        QVERIFY(!currentBalloon());
        // destroyToolTip must leave no BalloonTip among the top-level widgets, not just clear the
        // pointer that currentBalloon() returns.
        QVERIFY(balloonWindows().isEmpty());
        // The next hover makes a new one.
        moveOver(panels.control(prefs::Ctl::fraGeneral));
        QCOMPARE(balloonWindows().size(), 1);
    }
};

// Builds the QApplication the widgets need and runs each private slot, with init and cleanup
// around every test and data row.
QTEST_MAIN(BalloonTooltipsTest)
#include "balloon_tooltips_test.moc"
