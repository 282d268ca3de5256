// Dragging the planet window and saving its position when the mouse button is released, through the
// form's handlers and through real mouse events.
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "platform/dialogs.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// One call of the form's mouse-move handler: the buttons held and the pointer in form pixels.
struct Move {
    // buttons is cast straight to Qt::MouseButtons, so 0 is no button, 1 the left button and 3 the
    // left and right together; x and y are in the form's own pixels.
    int buttons;
    float x, y;
};

// Builds a mouse event at a point in form pixels, with the screen position worked out through
// mapToGlobal. It is delivered synchronously, so the form has handled it and moved before the next
// line of the test runs.
void sendMouse(QWidget *form, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, form->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(form, &event);
}

}  // namespace

// Registers the list of moves with the meta-type system, which QTest::addColumn needs for a column
// of QList<Move>.
Q_DECLARE_METATYPE(QList<Move>)

class PlanetWindowDragTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts the program from settings that put the form at 100, 100, so every expected
    // position in the tables below is that start plus the drag.
    void init() {
        setUpTest();
        QVERIFY(writeSettingsLines("firstTimeRun=false\nmaximiseFormX=100\nmaximiseFormY=100\n"));
        startProgramInProcess();
        QVERIFY(planetForm());
        QCOMPARE(planetForm()->pos(), QPoint(100, 100));
    }
    // A move with no button stores the anchor, and a held move places the window at 100, 100 plus
    // the pointer's offset from it. In the second row, (50, 45) minus (30, 40) gives (20, 5), so
    // the form lands at 120, 105. The anchor reads 0, 0 when nothing was ever stored.
    void mouseMoveDragsByTheDistanceFromTheAnchor_data() {
        QTest::addColumn<QList<Move>>("moves");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("ignoreMouse");
        QTest::addColumn<QPoint>("expectedPosition");
        QTest::addColumn<QPointF>("expectedAnchor");
        QTest::newRow("a move without a button only stores the anchor")
            << QList<Move>{{0, 30, 40}} << false << "0" << QPoint(100, 100) << QPointF(30, 40);
        QTest::newRow("a move with the left button moves by the distance from the anchor")
            << QList<Move>{{0, 30, 40}, {1, 50, 45}} << false << "0" << QPoint(120, 105) << QPointF(30, 40);
        QTest::newRow("a move back past the anchor moves up and to the left")
            << QList<Move>{{0, 50, 50}, {1, 20, 10}} << false << "0" << QPoint(70, 60) << QPointF(50, 50);
        QTest::newRow("any button or combination drags")
            << QList<Move>{{0, 10, 10}, {3, 15, 30}} << false << "0" << QPoint(105, 120) << QPointF(10, 10);
        // After the move to (20, 20) the form is at 110, 110. A pointer again at (10, 10) in form
        // pixels has no offset from the anchor, which the held moves left unchanged, so the form
        // stays put.
        QTest::newRow("once the window has followed, the pointer back at the anchor moves it no further")
            << QList<Move>{{0, 10, 10}, {1, 20, 20}, {1, 10, 10}} << false << "0" << QPoint(110, 110)
            << QPointF(10, 10);
        QTest::newRow("a locked widget neither anchors nor moves")
            << QList<Move>{{0, 30, 40}, {1, 50, 45}} << true << "0" << QPoint(100, 100) << QPointF(0, 0);
        QTest::newRow("ignoreMouse 1 neither anchors nor moves")
            << QList<Move>{{0, 30, 40}, {1, 50, 45}} << false << "1" << QPoint(100, 100) << QPointF(0, 0);
    }
    void mouseMoveDragsByTheDistanceFromTheAnchor() {
        QFETCH(QList<Move>, moves);
        QFETCH(bool, locked);
        QFETCH(QString, ignoreMouse);
        QFETCH(QPoint, expectedPosition);
        QFETCH(QPointF, expectedAnchor);
        planet()->setLocked(locked);
        setSetting(Key::ignoreMouse, ignoreMouse, ChangeOrigin::Program);

        // The handler is called directly, bypassing Qt events, so only the anchor and drag logic
        // is exercised.
        for (const Move &move : moves)
            planetWindow()->onMouseMove(Qt::MouseButtons(move.buttons), QPointF(move.x, move.y));

        QCOMPARE(planetForm()->pos(), expectedPosition);
        QCOMPARE(QPointF(planetWindow()->grabX(), planetWindow()->grabY()), expectedAnchor);
        // Moving alone must not write the position: the stored text is still the 100 that init
        // wrote.
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral("100")));
    }

    // A non-negative coordinate is saved with a leading blank, and a negative one keeps only its
    // minus sign. The locked row expects the untouched 100 from init, which has no blank.
    void mouseUpSavesThePosition_data() {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("ignoreMouse");
        QTest::addColumn<QString>("expectedX");
        QTest::addColumn<QString>("expectedY");
        QTest::newRow("left 0 and top 100 are both stored with a leading blank")
            << QPoint(0, 100) << false << "0"
            << " 0"
            << " 100";
        QTest::newRow("a negative left edge is stored with its minus sign and no blank")
            << QPoint(-20, 50) << false << "0"
            << "-20"
            << " 50";
        QTest::newRow("a click without movement still writes both keys") << QPoint(100, 100) << false << "0"
                                                                         << " 100"
                                                                         << " 100";
        QTest::newRow("ignoreMouse 1 still writes the position") << QPoint(300, 200) << false << "1"
                                                                 << " 300"
                                                                 << " 200";
        QTest::newRow("a locked widget writes nothing") << QPoint(300, 200) << true << "0"
                                                        << "100"
                                                        << "100";
    }
    void mouseUpSavesThePosition() {
        QFETCH(QPoint, position);
        QFETCH(bool, locked);
        QFETCH(QString, ignoreMouse);
        QFETCH(QString, expectedX);
        QFETCH(QString, expectedY);
        planetForm()->moveTo(position.x(), position.y());
        planet()->setLocked(locked);
        setSetting(Key::ignoreMouse, ignoreMouse, ChangeOrigin::Program);

        planetWindow()->onMouseUp();

        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")), std::optional<QString>(expectedX));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")), std::optional<QString>(expectedY));
        // planetLeft and planetTop carry the same texts as the stored keys; a locked widget wrote
        // nothing, so they are not checked then.
        if (!locked) {
            QCOMPARE(setting(Key::planetLeft), expectedX);
            QCOMPARE(setting(Key::planetTop), expectedY);
        }
        // Saving must not pop up any message box.
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // The buttonless move at (150, 160) anchors the drag, and the held motion 40 right and 30 up
    // moves 100, 100 to 140, 70. The release, though back at the grip in form pixels, saves where
    // the window is, not where the pointer is.
    void realPointerDragMovesTheWindowAndSavesWhereItWasLet() {
        rt::WidgetForm *form = planetForm();
        const QPointF grip(150, 160);

        sendMouse(form, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
        sendMouse(form, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        sendMouse(form, QEvent::MouseMove, grip + QPointF(40, -30), Qt::NoButton, Qt::LeftButton);
        sendMouse(form, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);

        QCOMPARE(form->pos(), QPoint(140, 70));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral(" 140")));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")),
                 std::optional<QString>(QStringLiteral(" 70")));
    }

    // The expected result is the pointer's screen travel from the grip, (20, 10). Adding the stale
    // event's form-pixel offset of (20, 10) to a window already moved by (10, 5) would give (30,
    // 15) instead.
    void aMotionQueuedBeforeTheWindowMovedDoesNotCountTwice() {
        rt::WidgetForm *form = planetForm();
        const QPoint start = form->pos();
        const QPointF grip(50, 50);
        sendMouse(form, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
        sendMouse(form, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        sendMouse(form, QEvent::MouseMove, grip + QPointF(10, 5), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(form->pos(), start + QPoint(10, 5));

        // The next motion was queued before that move: its window position is measured from where the
        // window was, while its screen position is where the pointer really is.
        const QPointF pointer = QPointF(start) + grip + QPointF(20, 10);
        QMouseEvent stale(QEvent::MouseMove, pointer - QPointF(start), pointer, Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form, &stale);

        QCOMPARE(form->pos(), start + QPoint(20, 10));
    }

    // A position saved on mouse-up survives a stop and a restart: the new program places the form
    // at 230, 140 from the stored keys.
    void savedPositionIsWhereTheNextStartPutsTheWidget() {
        planetForm()->moveTo(230, 140);
        planetWindow()->onMouseUp();
        stopProgramInProcess();

        startProgramInProcess();

        QCOMPARE(planetForm()->pos(), QPoint(230, 140));
    }
};

QTEST_MAIN(PlanetWindowDragTest)
#include "planet_window_drag_test.moc"
