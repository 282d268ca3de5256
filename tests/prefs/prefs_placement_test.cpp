// Where the preferences window goes: a window left on the second monitor opens there again, a first
// place is centred by the whole frame, and a fixed-size window refuses to be maximised or full screen.
#include "prefs/prefs_placement.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace veyra;
using veyra::platform::Monitor;

namespace {

// The screen rectangle passed last to storedWindowPlace: with no monitor known a place is kept
// inside it, and a first place is centred in it.
const QRect kPrimary(0, 0, 1920, 1080);
// Each monitor holds two rectangles; the first monitor's second one is 40 pixels shorter than its
// 1080-pixel first.
const Monitor kFirst{kPrimary, QRect(0, 0, 1920, 1040)};
// Right of the first, from x 1920 to 3200 and only 1024 high, so rows can show a window kept on a
// monitor other than the primary.
const Monitor kSecond{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)};
// The preferences window on its General tab, frame included (title bar 30, borders 2).
const QSize kOuter(606, 384);

using Place = std::optional<double>;

}  // namespace

// QTest columns and QFETCH carry only types registered with the meta-type system, so these two
// aliases need it.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(QList<Monitor>)

class PrefsPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStoredPlaceStaysOnItsMonitor_data() {
        QTest::addColumn<Place>("left");
        QTest::addColumn<Place>("top");
        QTest::addColumn<QList<Monitor>>("monitors");
        QTest::addColumn<QPoint>("placed");
        const QList<Monitor> both{kFirst, kSecond};
        QTest::newRow("a window left on the second monitor opens there again")
            << Place(2400.0) << Place(300.0) << both << QPoint(2400, 300);
        // 3000 plus the width 606 passes the second monitor's right edge at 1920 + 1280 = 3200, so
        // left becomes 3200 - 606 = 2594 while top stays 300.
        QTest::newRow("a window past the second monitor's right edge comes back wholly onto it")
            << Place(3000.0) << Place(300.0) << both << QPoint(3200 - 606, 300);
        // 900 plus the height 384 passes 1024, so top becomes 1024 - 384 = 640 while left stays
        // 2400.
        QTest::newRow("a window below the shorter second monitor comes up onto it")
            << Place(2400.0) << Place(900.0) << both << QPoint(2400, 1024 - 384);
        // With only the first monitor left, 2400 is pulled back to 1920 - 606 = 1314 and top is
        // kept.
        QTest::newRow("a window on a monitor that is gone comes to the nearest one")
            << Place(2400.0) << Place(300.0) << QList<Monitor>{kFirst} << QPoint(1920 - 606, 300);
        QTest::newRow("a window left of every monitor comes to the first one's edge")
            << Place(-900.0) << Place(300.0) << both << QPoint(0, 300);
        // An empty monitor list falls back to kPrimary, so left again becomes 1920 - 606 = 1314.
        QTest::newRow("with no monitors known the screen holds it")
            << Place(2400.0) << Place(300.0) << QList<Monitor>{} << QPoint(1920 - 606, 300);
        // The missing left becomes (1920 - 606) / 2 = 657, which centres the 606-wide frame, while
        // the stored top of 100 is used as it is.
        QTest::newRow("an edge not stored is centred, frame included, and the other kept")
            << Place() << Place(100.0) << both << QPoint((1920 - 606) / 2, 100);
        QTest::newRow("a stored place that is no number at all counts as the screen's corner")
            << Place(std::numeric_limits<double>::quiet_NaN())
            << Place(std::numeric_limits<double>::infinity()) << both << QPoint(0, 0);
        // Each huge value is clamped rather than converted: left to 3200 - 606 on the rightmost
        // monitor and top to 0.
        QTest::newRow("a place too far off for the window system comes back onto a monitor")
            << Place(1.0e300) << Place(-1.0e300) << both << QPoint(3200 - 606, 0);
    }
    void aStoredPlaceStaysOnItsMonitor() {
        QFETCH(Place, left);
        QFETCH(Place, top);
        QFETCH(QList<Monitor>, monitors);
        QFETCH(QPoint, placed);
        QCOMPARE(storedWindowPlace(left, top, kOuter, monitors, kPrimary), placed);
    }

    // The frame's own middle, not the client area's, is the screen's: a title bar of any height leaves
    // the window as far from the top as from the bottom.
    void theFirstPlaceIsCentredByTheFrame() {
        // Both edges missing is the case of a first opening.
        const QPoint place =
            storedWindowPlace(std::nullopt, std::nullopt, kOuter, {kFirst, kSecond}, kPrimary);
        QCOMPARE(place, centredWindowPlace(kOuter, kPrimary));
        const QRect frame(place, kOuter);
        // QRect::bottom() is top + height - 1, so a top of (1080 - 384) / 2 = 348 gives a bottom
        // of 731, and 1079 - 731 = 348 again; the two margins can match because 1080 - 384 is
        // even.
        QCOMPARE(frame.top() - kPrimary.top(), kPrimary.bottom() - frame.bottom());
        QCOMPARE(frame.left() - kPrimary.left(), kPrimary.right() - frame.right());
    }

    void aFixedSizeRefusesMaximisedAndFullScreen_data() {
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<Qt::WindowState>("asked");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a fixed window refuses full screen") << false << Qt::WindowFullScreen << true;
        QTest::newRow("a fixed window refuses to be maximised") << false << Qt::WindowMaximized << true;
        QTest::newRow("a fixed window may be minimised") << false << Qt::WindowMinimized << false;
        QTest::newRow("a resizable window may be maximised") << true << Qt::WindowMaximized << false;
        QTest::newRow("a resizable window may be full screen") << true << Qt::WindowFullScreen << false;
    }
    void aFixedSizeRefusesMaximisedAndFullScreen() {
        QFETCH(bool, resizable);
        QFETCH(Qt::WindowState, asked);
        QFETCH(bool, refused);
        // refusedWindowStates returns a set of flags, and each row checks a single state against
        // it.
        QCOMPARE(refusedWindowStates(resizable).testFlag(asked), refused);
    }
};

// The functions under test take only values and create no widgets, so no QApplication is built.
QTEST_GUILESS_MAIN(PrefsPlacementTest)
#include "prefs_placement_test.moc"
