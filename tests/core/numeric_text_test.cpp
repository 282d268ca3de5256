// The conversions between settings text and numbers: the lenient reading of a value, the text a window
// position is stored as, and the text of the zoom percentage.
#include "core/numeric_text.h"

#include <QTest>

using veyra::numericValue;
using veyra::positionText;
using veyra::shortNumberText;

class NumericTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // numericValue reads the longest leading number made of a sign, digits, a point, more digits
    // and an exponent. It returns 0 when no digit is found at the start.
    void numericValueReadsTheNumberAtTheStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("blanks before the number are skipped and text after it ignored") << "  12abc" << 12.0;
        QTest::newRow("an empty text counts as 0") << "" << 0.0;
        QTest::newRow("blanks only count as 0") << "   " << 0.0;
        QTest::newRow("a minus sign makes it negative") << "-5" << -5.0;
        QTest::newRow("a plus sign is allowed") << "+7" << 7.0;
        QTest::newRow("a fraction may start with the point") << ".5" << 0.5;
        QTest::newRow("a point closes the digits") << "12." << 12.0;
        QTest::newRow("an exponent is part of the number") << "1e3" << 1000.0;
        QTest::newRow("a negative exponent is part of the number") << "25E-1" << 2.5;
        QTest::newRow("an exponent may carry a plus sign") << "1e+3" << 1000.0;
        // Worked case "2e+": the 2 is read, but neither e nor + is followed by a digit, so the
        // exponent part is dropped and the result is 2, not 0.
        QTest::newRow("an exponent without digits is left out") << "2e+" << 2.0;
        QTest::newRow("text without a leading number counts as 0") << "abc" << 0.0;
        QTest::newRow("a lone sign counts as 0") << "-" << 0.0;
        QTest::newRow("a lone point counts as 0") << "." << 0.0;
        QTest::newRow("a comma is not a decimal point") << "1,5" << 1.0;
        // In "1.2.3" the reading stops at the second point, giving 1.2.
        QTest::newRow("a second point ends the number") << "1.2.3" << 1.2;
        QTest::newRow("a trailing blank is ignored") << "25 " << 25.0;
        // These non-ASCII digits are not read as digits, so the value is 0.
        QTest::newRow("digits of other scripts are not digits") << QStringLiteral("\u0661\u0662") << 0.0;
        // A value beyond the range of a double reads as 0, so an out-of-range setting never
        // becomes infinity.
        QTest::newRow("a number too large for a double counts as 0, not infinity") << "1e999" << 0.0;
    }
    void numericValueReadsTheNumberAtTheStart() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(numericValue(text), expected);
    }

    // positionText writes a blank in place of a sign before zero and positive values, and a minus
    // before negative ones.
    void positionTextHasABlankBeforeNonNegativeNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a left edge of 312 gets a leading blank") << 312.0 << " 312";
        QTest::newRow("a negative number keeps its minus sign and no blank") << -5.0 << "-5";
        QTest::newRow("zero gets a leading blank") << 0.0 << " 0";
        // -0.0 compares equal to 0.0 but carries a sign bit. It is written as zero with the blank
        // and no minus.
        QTest::newRow("a negative zero is stored as zero") << -0.0 << " 0";
        QTest::newRow("a fraction is kept") << 1.5 << " 1.5";
        QTest::newRow("a negative fraction is kept") << -20.25 << "-20.25";
        // The value is rounded to seven significant digits, so 1234567.8 becomes 1234568.
        QTest::newRow("seven significant digits at most") << 1234567.8 << " 1234568";
        QTest::newRow("a large whole number in range is written out") << 8191.0 << " 8191";
    }
    void positionTextHasABlankBeforeNonNegativeNumbers() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(positionText(value), expected);
    }

    void positionTextReadsBackAsTheSamePosition_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("a positive position") << 812.0;
        QTest::newRow("a negative position") << -20.0;
        QTest::newRow("zero") << 0.0;
    }
    // numericValue skips the leading blank that positionText writes, so these whole positions read
    // back exactly.
    void positionTextReadsBackAsTheSamePosition() {
        QFETCH(double, value);
        QCOMPARE(numericValue(positionText(value)), value);
    }

    // shortNumberText rounds to 15 significant digits, which drops the binary error left in
    // products such as 0.52 * 100. Unlike positionText, it writes no blank before positive values.
    void shortNumberTextIsTheShortestForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a zoom of 0.52 gives 52, not 52.00000000000001") << 0.52 * 100 << "52";
        QTest::newRow("the largest zoom gives 120") << 1.2 * 100 << "120";
        QTest::newRow("the smallest zoom gives 5") << 0.05 * 100 << "5";
        QTest::newRow("a wheel step from 25 gives 27") << (0.25 + 0.02) * 100 << "27";
        // In doubles, (0.1 + 0.2) * 100 is slightly above 30; rounding to 15 significant digits
        // gives "30".
        QTest::newRow("a sum that misses by one ulp still gives 30") << (0.1 + 0.2) * 100 << "30";
        // The text 33.3333333333333 has 2 + 13 = 15 significant digits.
        QTest::newRow("a real fraction keeps 15 significant digits") << 100.0 / 3 << "33.3333333333333";
        QTest::newRow("a negative number has no leading blank") << -3.0 << "-3";
        QTest::newRow("zero is 0") << 0.0 << "0";
    }
    void shortNumberTextIsTheShortestForm() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(shortNumberText(value), expected);
    }
};

// These conversions need no application object, so the appless main is enough.
QTEST_APPLESS_MAIN(NumericTextTest)
#include "numeric_text_test.moc"
