// A text box of the preferences window keeps to what the settings file gives back: it takes a text
// exactly when a write and a read of that text give it back whole, and a refused edit says why.
#include "prefs/readable_length.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "platform/profile_file.h"

using namespace veyra;

namespace {

// The length limit is counted in these QString places (UTF-16 code units), not in file bytes. The
// accented and Chinese rows therefore hit the same 499/500 edge as plain letters, even though
// their byte counts in the file differ.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x8C\x8D");  // one character, two places
const QString kAccented = QString::fromUtf8("\xC3\xA9");       // two bytes in the file, one place
const QString kHan = QString::fromUtf8("\xE4\xB8\xAD");        // three bytes in the file, one place

QString repeated(const QString &piece, int times) {
    return piece.repeated(times);
}

}  // namespace

class ReadableLengthTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every group of rows straddles the same edge: 499 places are taken and 500 are refused. For
    // emoji, only the total of places counts: 249 emoji plus a letter is 2*249+1 = 499, while 250
    // emoji is 500.
    void aTextIsTakenExactlyWhenTheFileGivesItBackWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("498 plain letters are taken") << repeated(QStringLiteral("a"), 498) << true;
        QTest::newRow("499 plain letters are taken") << repeated(QStringLiteral("a"), 499) << true;
        QTest::newRow("500 plain letters are refused") << repeated(QStringLiteral("a"), 500) << false;
        QTest::newRow("498 accented letters are taken") << repeated(kAccented, 498) << true;
        QTest::newRow("499 accented letters are taken") << repeated(kAccented, 499) << true;
        QTest::newRow("500 accented letters are refused") << repeated(kAccented, 500) << false;
        QTest::newRow("499 Chinese characters are taken") << repeated(kHan, 499) << true;
        QTest::newRow("500 Chinese characters are refused") << repeated(kHan, 500) << false;
        QTest::newRow("249 emoji, 498 places, are taken") << repeated(kEmoji, 249) << true;
        QTest::newRow("249 emoji and a letter, 499 places, are taken")
            << repeated(kEmoji, 249) + QStringLiteral("a") << true;
        QTest::newRow("250 emoji, 500 places, are refused") << repeated(kEmoji, 250) << false;
        // The 498 letters fit, but the emoji's two places land on 499 and 500, so the whole text
        // is 500 places and is refused.
        QTest::newRow("498 letters and an emoji on the 499th and 500th places are refused")
            << repeated(QStringLiteral("a"), 498) + kEmoji << false;
        QTest::newRow("497 letters and an emoji, 499 places, are taken")
            << repeated(QStringLiteral("a"), 497) + kEmoji << true;
        // 498 emoji take 996 places, far past the limit rather than at its edge.
        QTest::newRow("498 emoji are refused") << repeated(kEmoji, 498) << false;
        // The text is 1+497+1 = 499 places, so only the outer blanks decide this row: the round
        // trip must keep them for the text to count as given back whole.
        QTest::newRow("a blank-ended text of 499 places, written quoted, is taken")
            << QStringLiteral(" ") + repeated(QStringLiteral("a"), 497) + QStringLiteral(" ") << true;
    }
    // Each row is checked three ways, and all three must agree with the expected verdict: a real
    // write and read of the settings file, prefs::readsBackWhole on its own, and a paste into a
    // limited text box.
    void aTextIsTakenExactlyWhenTheFileGivesItBackWhole() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        // The folder and the settings file in it are removed when the test ends, so rows never see
        // each other's values.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("settings.ini"));
        const QString section = QStringLiteral("Software\\Veyra");
        // What is written is the value produced by profileValueReadingBack, not the raw text. The
        // comparison below therefore tests what this write and read pair hands back.
        QVERIFY(platform::writeProfileString(file, section, QStringLiteral("openFile"),
                                             platform::profileValueReadingBack(text)));
        const bool givenBackWhole =
            platform::readProfileString(file, section, QStringLiteral("openFile")) == text;
        QCOMPARE(givenBackWhole, taken);
        QCOMPARE(prefs::readsBackWhole(text), taken);

        // The box starts empty, so a refused paste must leave it empty rather than holding a
        // cut-down part of the text.
        QLineEdit box;
        prefs::limitToReadableLength(&box);
        box.setFocus();
        QApplication::clipboard()->setText(text);
        box.paste();
        QCOMPARE(box.text(), taken ? text : QString());
    }

    // The box keeps its text, rings, and says under itself what was refused and why.
    void aRefusedPasteSaysWhyAtTheBox() {
        QWidget window;
        auto *box = new QLineEdit(&window);
        prefs::limitToReadableLength(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 400 letters plus 100 emoji of two places each would make 600 places. The refusal message
        // is built from that would-be length, not from the limit alone.
        box->setText(repeated(QStringLiteral("a"), 400));
        box->setFocus();
        QApplication::clipboard()->setText(repeated(kEmoji, 100));
        // Ctrl+V goes through the same path as a user's key press, and this is where the tooltip
        // is raised.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), repeated(QStringLiteral("a"), 400));
        // The tooltip appears only on a shown, exposed window, and possibly after the event loop
        // runs, so this waits instead of checking once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), prefs::refusedEditMessage(600));
        QVERIFY(QToolTip::text().contains(QLatin1String("499")));
        QVERIFY(QToolTip::text().contains(QLatin1String("600")));
        QToolTip::hideText();

        // A key at the limit is refused the same way.
        box->setText(repeated(QStringLiteral("a"), 499));
        // Moving to the end without selecting makes the typed letter an append. It would give 500
        // places rather than replacing the text.
        box->end(false);
        QTest::keyClick(box, Qt::Key_B);
        QCOMPARE(box->text().size(), 499);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), prefs::refusedEditMessage(500));
        QToolTip::hideText();
    }
};

// The full application object is needed here for the widgets, the clipboard and the tooltips.
QTEST_MAIN(ReadableLengthTest)
#include "readable_length_test.moc"
