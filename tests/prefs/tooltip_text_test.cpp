// The wrapping of balloon texts: where lines break, what the width becomes, and that any text ends.
#include "prefs/tooltip_text.h"

#include <QTest>

using veyra::formatTooltipText;

namespace {

// CR LF is the line break that formatTooltipText writes, and the break it keeps when it is already
// present in the text.
QString crlf(const QStringList &lines) {
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

class TooltipTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // formatTooltipText changes both the text and the width it is given, so each row states the
    // width expected back as well.
    void wrapsAtTheLastBlankThatFits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("widthAfter");
        const QString resizing = QStringLiteral(
            "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
            "window. "
            "It provides an alternative method of supporting high DPI screens.");
        QTest::newRow("the resizing balloon becomes four lines of at most 50")
            << resizing << 50
            << crlf({QStringLiteral("This allows you to resize the whole prefs window"),
                     QStringLiteral("by dragging the bottom right corner of the window."),
                     QStringLiteral("It provides an alternative method of supporting"),
                     QStringLiteral("high DPI screens.")})
            << 50;
        // The first line is 8 words of 4 plus 7 blanks, 39 places. Adding " iiii" would reach 44,
        // past 40, so the break falls there even though 30 was asked.
        QTest::newRow("a width of 30 wraps at 40 and hands back 40")
            << QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj") << 30
            << crlf({QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh"), QStringLiteral("iiii jjjj")})
            << 40;
        // A width of 0 means no wrapping at all, and the width comes back still 0.
        QTest::newRow("a width of 0 leaves the text alone")
            << QString(120, QLatin1Char('x')) << 0 << QString(120, QLatin1Char('x')) << 0;
        // The width is inclusive: a line of exactly the width is not broken.
        QTest::newRow("a text of exactly 50 characters is not split")
            << QString(50, QLatin1Char('x')) << 50 << QString(50, QLatin1Char('x')) << 50;
        // The blank at the break is dropped rather than starting the next line.
        QTest::newRow("a blank right after the 50th character breaks the line there")
            << QString(50, QLatin1Char('a')) + QStringLiteral(" bb") << 50
            << crlf({QString(50, QLatin1Char('a')), QStringLiteral("bb")}) << 50;
        // With no blank to break at, the text is cut hard at every 50 places.
        QTest::newRow("120 characters without a blank are cut into 50, 50 and 20")
            << QString(120, QLatin1Char('x')) << 50
            << crlf({QString(50, QLatin1Char('x')), QString(50, QLatin1Char('x')),
                     QString(20, QLatin1Char('x'))})
            << 50;
        // The second piece is 45+1+10 = 56 places, so only it is broken at its blank; "short" is
        // left as it was.
        QTest::newRow("existing breaks stay and each piece is wrapped on its own")
            << crlf({QStringLiteral("short"),
                     QString(45, QLatin1Char('a')) + QStringLiteral(" ") + QString(10, QLatin1Char('b'))})
            << 50
            << crlf({QStringLiteral("short"), QString(45, QLatin1Char('a')), QString(10, QLatin1Char('b'))})
            << 50;
        // The whole text is 82 places, but wrapping looks at each line, and both are 40.
        QTest::newRow("a text longer than the width whose lines all fit is unchanged")
            << crlf({QString(40, QLatin1Char('a')), QString(40, QLatin1Char('b'))}) << 50
            << crlf({QString(40, QLatin1Char('a')), QString(40, QLatin1Char('b'))}) << 50;
        // The only blank is at place 0, giving an empty first line. The run of 60 is then cut
        // hard, instead of breaking at the same blank again.
        QTest::newRow("a leading blank at the break gives an empty line, not a loop")
            << QStringLiteral(" ") + QString(60, QLatin1Char('x')) << 50
            << crlf({QString(), QString(50, QLatin1Char('x')), QString(10, QLatin1Char('x'))}) << 50;
    }
    void wrapsAtTheLastBlankThatFits() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QFETCH(int, widthAfter);
        formatTooltipText(text, width);
        QCOMPARE(text, expected);
        QCOMPARE(width, widthAfter);
    }

    // The loop stops at the first size of 100 000 or more, with whole 18-place phrases.
    void aHugeTextWrapsIntoLinesThatFit_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("100 000 characters without a blank") << QString(100000, QLatin1Char('x'));
        QString words;
        while (words.size() < 100000) words += QStringLiteral("lorem ipsum dolor ");
        QTest::newRow("100 000 characters of words") << words;
    }
    void aHugeTextWrapsIntoLinesThatFit() {
        QFETCH(QString, text);
        const QString original = text;
        int width = 50;
        formatTooltipText(text, width);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (const QString &line : lines) QVERIFY(line.size() <= 50);
        // Nothing but the blanks broken at is lost.
        QCOMPARE(QString(text).remove(QStringLiteral("\r\n")).remove(QLatin1Char(' ')),
                 QString(original).remove(QLatin1Char(' ')));
    }
};

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TooltipTextTest)
#include "tooltip_text_test.moc"
