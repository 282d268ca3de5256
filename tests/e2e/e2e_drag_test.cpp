// Dragging the planet with the mouse on a real display, and the position the release leaves in the
// settings file.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

// Each test keeps one Desktop for its whole life. initTestCase brings up the display once, and
// init gives every test and data row a fresh run folder and settings file, so no row sees the
// files of the row before.
class E2eDragTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    // newRun ends every process started since the display came up, lets go of any key or button a
    // failed row left held, and waits until that row's windows are gone. Without this,
    // planetWindow could find two windows with the planet's caption and return none.
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    // storedX and storedY are the exact text after '=' in the settings file, leading blank
    // included, because storedText returns that text unchanged.
    void dragMovesTheWindowAndTheReleaseStoresItsPlace_data() {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("distance");
        QTest::addColumn<QStringList>("extraSettings");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<QString>("storedX");
        QTest::addColumn<QString>("storedY");

        // The file starts with the position as plain numbers; the program writes a leading blank.
        QTest::newRow("a drag down and right moves the window by the drag distance and stores it")
            << QPoint(200, 150) << QPoint(130, 90) << QStringList() << true << " 330"
            << " 240";
        // Worked example: 400 - 150 = 250 and 300 - 120 = 180, each written with a leading blank.
        QTest::newRow("a drag up and left stores the smaller position")
            << QPoint(400, 300) << QPoint(-150, -120) << QStringList() << true << " 250"
            << " 180";
        // 30 - 70 = -40, so the window ends partly off the left edge, and the negative number is
        // written without a blank; 200 + 20 = 220 keeps it.
        QTest::newRow("a drag past the left edge stores a negative left without a blank")
            << QPoint(30, 200) << QPoint(-70, 20) << QStringList() << true << "-40"
            << " 220";
        // With no movement the window stays where it is, but the release still writes " 200" and "
        // 150". Only the blank tells that write apart from the "200" that quietSettings put there.
        QTest::newRow("a click without movement still stores both keys")
            << QPoint(200, 150) << QPoint(0, 0) << QStringList() << true << " 200"
            << " 150";
        // The stored text stays the plain "200"/"150" from quietSettings, so the test body takes
        // the reload branch: with nothing written, there is nothing to wait for.
        QTest::newRow("a locked widget neither moves nor stores its place")
            << QPoint(200, 150) << QPoint(100, 50) << QStringList{QStringLiteral("preventDragging=1")}
            << false << "200"
            << "150";
        // The window does not follow the pointer, yet the blanks show the release wrote the
        // unchanged place.
        QTest::newRow("with mouse input ignored the window stays but the release stores its place")
            << QPoint(200, 150) << QPoint(100, 50) << QStringList{QStringLiteral("ignoreMouse=1")} << false
            << " 200"
            << " 150";
    }

    void dragMovesTheWindowAndTheReleaseStoresItsPlace() {
        QFETCH(QPoint, start);
        QFETCH(QPoint, distance);
        QFETCH(QStringList, extraSettings);
        QFETCH(bool, follows);
        QFETCH(QString, storedX);
        QFETCH(QString, storedY);

        Desktop &desktop = m_desktop;
        // quietSettings writes the start position as plain numbers, with no blank.
        QVERIFY(desktop.writeSettings(quietSettings(start) + extraSettings));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        // The window must sit where the settings file placed it before any input is sent.
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(start));

        // At gauge size 25 the centre lies 75 pixels right of and 78 pixels below the window's
        // top-left corner.
        const QPoint grab = planetCentre(start, 25);
        // The window's top-left should stay at start + (pointer - grab). For example, start
        // (200,150) gives grab (275,228); a pointer at (340,273) should put the window at
        // (265,195).
        const auto windowFollowsPointer = [&](const QPoint &pointer) {
            return desktop.planetPosition() == std::optional<QPoint>(start + pointer - grab);
        };
        using Settled = std::function<bool(const QPoint &)>;
        // When the window must follow, each of the six steps waits up to 5 s for this check.
        // Otherwise the empty Settled makes the steps run one after another without waiting.
        QVERIFY2(desktop.drag(grab, grab + distance, 6, follows ? Settled(windowFollowsPointer) : Settled()),
                 qPrintable(desktop.explain(QStringLiteral("the window did not follow the pointer"))));

        const QPoint expected = follows ? start + distance : start;
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(expected));
        // Only the locked row matches here: its stored text equals the plain start number.
        if (storedX == QString::number(start.x())) {
            // Nothing is to be written: the reload after it shows the release has been handled.
            QVERIFY2(desktop.reloadAfterEverythingSent(),
                     qPrintable(desktop.explain(QStringLiteral("the marker reload did not happen"))));
        } else {
            // Both keys are read on every poll until they hold the expected text, or the wait runs
            // out.
            QVERIFY2(desktop.waitForStoredPosition(storedX, storedY),
                     qPrintable(desktop.explain(QStringLiteral("no position stored"))));
        }
        // Checked again after the wait, so the failure message names the key that differs.
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormX")), std::optional<QString>(storedX));
        QCOMPARE(desktop.storedText(QStringLiteral("maximiseFormY")), std::optional<QString>(storedY));
        // Read again after the file was written, so a move that lands after the release still
        // fails the test.
        QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(expected));
    }

    // The window must stay exactly under the pointer however fast it moves: twenty drags of different
    // lengths, directions and speeds, one after the other in one run, each ending exactly where the
    // pointer put it.
    void everyDragEndsExactlyWhereThePointerLeftIt() {
        // steps is the number of pointer moves from grab to end. stepPauseMs is the pause between
        // moves, since these drags wait on no Settled check.
        struct Drag {
            QPoint distance;
            int steps;
            int stepPauseMs;
        };
        // Short drags in many steps, such as (-7,-3) in three, put the intermediate points on
        // rounded coordinates; only the last step lands exactly on the target.
        const QList<Drag> drags{
            {{100, 60}, 2, 0},    {{-80, 40}, 2, 0},   {{37, -23}, 1, 0},   {{-120, -90}, 3, 0},
            {{200, 10}, 4, 0},    {{-15, 130}, 2, 5},  {{60, 60}, 6, 5},    {{-200, -40}, 8, 5},
            {{5, -5}, 1, 5},      {{150, 100}, 10, 5}, {{-90, 70}, 3, 40},  {{11, 17}, 2, 40},
            {{-130, -110}, 5, 0}, {{240, -60}, 12, 0}, {{-33, 88}, 7, 0},   {{70, -140}, 2, 0},
            {{-7, -3}, 3, 0},     {{180, 120}, 20, 0}, {{-250, 30}, 6, 15}, {{44, -66}, 4, 15},
        };
        // The window's expected top-left, carried from one drag to the next; every drag here
        // starts from where the last one should have left it.
        QPoint position(300, 250);
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(position)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));

        for (int index = 0; index < drags.size(); ++index) {
            const Drag &drag = drags[index];
            // The grab point is worked out from the expected position, so the drag only starts on
            // the planet if the drag before it ended exactly right.
            const QPoint grab = planetCentre(position, 25);
            QVERIFY(desktop.drag(grab, grab + drag.distance, drag.steps, {}, drag.stepPauseMs));
            position += drag.distance;
            // Same format as the data rows: a blank before zero and positive numbers, none before
            // a negative one.
            const QString x =
                (position.x() < 0 ? QString() : QStringLiteral(" ")) + QString::number(position.x());
            const QString y =
                (position.y() < 0 ? QString() : QStringLiteral(" ")) + QString::number(position.y());
            // On failure the message gives the drag's number and distance, with what was stored
            // next to what was expected.
            QVERIFY2(desktop.waitForStoredPosition(x, y),
                     qPrintable(desktop.explain(
                         QStringLiteral("drag %1 by (%2, %3) stored %4,%5 instead of %6,%7")
                             .arg(index + 1)
                             .arg(drag.distance.x())
                             .arg(drag.distance.y())
                             .arg(desktop.storedText(QStringLiteral("maximiseFormX")).value_or(QString()),
                                  desktop.storedText(QStringLiteral("maximiseFormY")).value_or(QString()), x,
                                  y))));
            QCOMPARE(desktop.planetPosition(), std::optional<QPoint>(position));
        }
    }
};

// The test process itself opens no windows; every window it looks at belongs to the planet program
// or to the desktop's own tools.
QTEST_GUILESS_MAIN(E2eDragTest)
#include "e2e_drag_test.moc"
