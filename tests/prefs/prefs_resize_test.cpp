// Corner resizing: the ratio the window keeps, the width it holds while resizing is off, and the
// rescaling of the controls from their recorded geometry.
#include "prefs/prefs_resize.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace veyra;

Q_DECLARE_METATYPE(veyra::ControlGeometry)
Q_DECLARE_METATYPE(veyra::ControlKind)

namespace QTest {
// QCOMPARE prints failing values through this specialisation; qstrdup returns the heap copy that
// QTest frees itself.
template <>
char *toString(const veyra::ControlGeometry &g) {
    return qstrdup(qPrintable(QStringLiteral("(%1, %2, %3 x %4, %5 pt)")
                                  .arg(g.left)
                                  .arg(g.top)
                                  .arg(g.width)
                                  .arg(g.height)
                                  .arg(g.fontSize)));
}
}  // namespace QTest

class PrefsResizeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWidthFollowsTheHeightAtTheDesignedRatio_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("width");
        // The ratio is 9090 to 11055 twips; 22110 x 9090 / 11055 = 18180.
        QTest::newRow("the designed height gives the designed width") << 11055.0 << 9090;
        QTest::newRow("twice the height, 22110 twips, gives 18180") << 22110.0 << 18180;
        // A fractional height still gives a whole width: 5527.5 x 9090 / 11055 = 4545.
        QTest::newRow("half the height gives half the width") << 5527.5 << 4545;
    }
    void theWidthFollowsTheHeightAtTheDesignedRatio() {
        QFETCH(double, height);
        QFETCH(int, width);
        QCOMPARE(widthForHeight(height), width);
    }

    void withResizingOffTheWidthSnapsBackOutsideTheTolerance_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kept");
        QTest::newRow("9087 twips is left as it is") << 9087 << 9087;
        QTest::newRow("9085 twips, the lower end, is left") << 9085 << 9085;
        QTest::newRow("9090 twips, the designed width, is left") << 9090 << 9090;
        QTest::newRow("9084 twips snaps to 9090") << 9084 << 9090;
        QTest::newRow("9091 twips snaps to 9090") << 9091 << 9090;
        QTest::newRow("a window dragged to 20000 snaps to 9090") << 20000 << 9090;
    }
    void withResizingOffTheWidthSnapsBackOutsideTheTolerance() {
        QFETCH(int, width);
        QFETCH(int, kept);
        // An empty result means the width is left alone, so value_or(width) turns every row into
        // the width the window ends with: 9085 to 9090 stays, anything else becomes 9090.
        QCOMPARE(fixedModeWidth(width).value_or(width), kept);
    }

    void aRecordedControlScalesByItsKind_data() {
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<ControlGeometry>("expected");
        // Fields run left, top, width, height and font size in points, the same geometry each call
        // below scales; the last row expects it back unchanged.
        const ControlGeometry saved{10, 20, 100, 30, 8};
        QTest::newRow("a button doubles in every measure and font")
            << ControlKind::Button << 2.0 << 2.0 << ControlGeometry{20, 40, 200, 60, 16};
        // With x 3 and y 2, left and width go by 3 while top, height and font go by 2, so a
        // label's font follows y.
        QTest::newRow("a label scales across by x and down by y")
            << ControlKind::Label << 3.0 << 2.0 << ControlGeometry{30, 40, 300, 60, 16};
        // The height becomes the 25 passed last to scaledGeometry, not the recorded 30 doubled,
        // while place, width and font still double.
        QTest::newRow("a drop-down list keeps the height it has")
            << ControlKind::ComboBox << 2.0 << 2.0 << ControlGeometry{20, 40, 200, 25, 16};
        // Width 100 x 2 = 200 is used for the height as well instead of 30 x 3, and the 8-point
        // font is not scaled.
        QTest::newRow("a picture stays square and keeps no font")
            << ControlKind::Image << 2.0 << 3.0 << ControlGeometry{20, 60, 200, 200, 8};
        QTest::newRow("a control of another kind is left as it is")
            << ControlKind::Other << 2.0 << 2.0 << saved;
    }
    void aRecordedControlScalesByItsKind() {
        QFETCH(ControlKind, kind);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(ControlGeometry, expected);
        QCOMPARE(scaledGeometry(ControlGeometry{10, 20, 100, 30, 8}, kind, x, y, 25), expected);
    }

    void doublingTheWindowDoublesItsControls() {
        QWidget window;
        window.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("Save"), &window);
        button->setGeometry(10, 20, 80, 24);
        QFont font = button->font();
        font.setPointSize(8);
        button->setFont(font);
        auto *list = new QComboBox(&window);
        list->setGeometry(10, 60, 100, 22);
        auto *frame = new QFrame(&window);
        frame->setGeometry(150, 50, 200, 200);
        auto *inFrame = new QLabel(QStringLiteral("inside"), frame);
        inFrame->setGeometry(5, 10, 60, 16);
        auto *picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("imgGeneral"));
        picture->setGeometry(10, 100, 40, 40);
        auto *current = new QLineEdit(frame);
        current->setObjectName(QStringLiteral("txtPrefsFontCurrentSize"));
        current->setGeometry(5, 40, 50, 20);
        QFont currentFont = current->font();
        currentFont.setPointSize(9);
        current->setFont(currentFont);

        // saveSizes records each control's geometry and font at 400 by 300; every later resize
        // scales from this baseline.
        const SavedLayout layout = saveSizes(&window);
        window.resize(800, 600);
        // Doubling both sides of the window makes the x and y factors both 2.
        resizeControls(&window, layout);

        QCOMPARE(button->geometry(), QRect(20, 40, 160, 48));
        QCOMPARE(button->font().pointSizeF(), 16.0);
        // The drop-down's place and width double, but its height stays at 22.
        QCOMPARE(list->geometry(), QRect(20, 120, 200, 22));
        QCOMPARE(frame->geometry(), QRect(300, 100, 400, 400));
        // A child of the frame is scaled too, in the frame's own coordinates: (5, 10, 60, 16)
        // becomes (10, 20, 120, 32).
        QCOMPARE(inFrame->geometry(), QRect(10, 20, 120, 32));
        // The label named imgGeneral is treated as a picture: it stays square, and the next check
        // shows it is set to scale its contents.
        QCOMPARE(picture->geometry(), QRect(20, 200, 80, 80));
        QVERIFY(picture->hasScaledContents());
        // The box shows the font size now in use, the baseline's 9 points doubled.
        QCOMPARE(current->font().pointSizeF(), 18.0);
        // The text is the new size as a whole number, "18", not "18.0".
        QCOMPARE(current->text(), QStringLiteral("18"));

        // Back to the baseline size: back to the designed layout.
        window.resize(400, 300);
        // Scaling works from the saved layout, not from the doubled geometry, so going back to 400
        // by 300 gives the exact designed values with no drift from rounding.
        resizeControls(&window, layout);
        QCOMPARE(button->geometry(), QRect(10, 20, 80, 24));
        QCOMPARE(button->font().pointSizeF(), 8.0);
    }
};

// QTEST_MAIN builds a QApplication, which the widgets in this test need.
QTEST_MAIN(PrefsResizeTest)
#include "prefs_resize_test.moc"
