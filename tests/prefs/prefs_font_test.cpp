// The preferences font: the integer arithmetic and rounding of sizes, the reading of the stored font
// settings, the Font button's dialog and the four keys it writes, and the applying of a font.
#include "prefs/prefs_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "platform/dialogs.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using veyra::test::installedFamily;

// Slots either call a font helper directly or start the program in process, queue a canned answer
// for the font dialog, call choosePrefsFont and then read back the settings file, the live setting
// and the controls; the stored keys are prefsFont, prefsFontSize, prefsFontItalics and
// prefsFontColour.
class PrefsFontTest : public test::ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a, b, c and the rounded a*b/c. Worked: 8*96 = 768, and 768/72 = 10.67, which
    // rounds to 11; 5/2 = 2.5 goes to the even 2, 7/2 = 3.5 to the even 4, and -5/2 = -2.5 to the
    // even -2, not to -3.
    void mulDivRoundsHalvesToEven_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("8 points at 96 dots per inch are 10.67 pixels, rounded to 11") << 8 << 96 << 72 << 11;
        // A zero divisor does not divide but yields -1, and the test after the call expects no
        // message for it.
        QTest::newRow("a zero divisor gives -1") << 8 << 96 << 0 << -1;
        QTest::newRow("2.5 rounds down to the even 2") << 5 << 1 << 2 << 2;
        QTest::newRow("3.5 rounds up to the even 4") << 7 << 1 << 2 << 4;
        QTest::newRow("-2.5 rounds to the even -2") << -5 << 1 << 2 << -2;
        // 46340*46340 = 2147395600, just under 2147483647, so the product still fits a signed
        // 32-bit int; halved, it is 1073697800 with no half left to round. 46341 squared would not
        // fit.
        QTest::newRow("a product just inside 32 bits is fine") << 46340 << 46340 << 2 << 1073697800;
    }
    void mulDivRoundsHalvesToEven() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        // A result in range must report nothing: shownTexts stays empty, unlike the overflow case
        // below.
        QCOMPARE(mulDiv(a, b, c), expected);
        QVERIFY(test::shownTexts().isEmpty());
    }

    // 65536*65536 = 2^32 overflows 32 bits: mulDiv returns 0 and reports the error as one message
    // instead.
    void mulDivReportsAProductBeyond32Bits() {
        // Errors go out as message boxes with interaction off, so the message can be read back
        // from shownTexts with no user present.
        dialogs::showErrorsAsMessageBoxes();
        dialogs::setNonInteractive(true);
        QCOMPARE(mulDiv(65536, 65536, 1), 0);
        // The whole text is compared, so any change to its wording fails this test.
        QCOMPARE(test::shownTexts(),
                 QStringList{QStringLiteral("Error 6 (Overflow) in procedure fMulDiv of Module Module1")});
    }

    // Tenths of a point to whole points, halves to even: 105 is 10.5 and gives 10, 115 is 11.5 and
    // gives 12; 84 and 86 round to the nearer, 8 and 9.
    void dialogSizesRoundToWholePointsHalvesToEven_data() {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<int>("points");
        QTest::newRow("10.5 points are stored as 10") << 105 << 10;
        QTest::newRow("11.5 points are stored as 12") << 115 << 12;
        QTest::newRow("8.4 points are 8") << 84 << 8;
        QTest::newRow("8.6 points are 9") << 86 << 9;
    }
    void dialogSizesRoundToWholePointsHalvesToEven() {
        QFETCH(int, tenths);
        QFETCH(int, points);
        QCOMPARE(wholePointsFromTenths(tenths), points);
    }

    // The size the dialog opens at: a number from 1 to 1638 is kept, and a half rounds to even
    // (8.5 to 8, 9.5 to 10). Zero, a negative, 1639 or more, 1e9, a word or an empty value all
    // give the default of 8.
    void storedSizesOpenTheDialogAtASaneSize_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("points");
        QTest::newRow("8.5 rounds to the even 8") << "8.5" << 8;
        QTest::newRow("9.5 rounds to the even 10") << "9.5" << 10;
        QTest::newRow("a whole size is kept") << "12" << 12;
        QTest::newRow("72, the largest in the dialog's list, is kept") << "72" << 72;
        QTest::newRow("a size above 72 is kept, for it can be drawn") << "96" << 96;
        QTest::newRow("the largest size a font dialog offers is kept") << "1638" << 1638;
        QTest::newRow("a size beyond what a font dialog offers gives the default") << "1639" << 8;
        QTest::newRow("text that is not a number gives the default") << "abc" << 8;
        QTest::newRow("zero gives the default") << "0" << 8;
        QTest::newRow("a negative size gives the default") << "-3" << 8;
        QTest::newRow("a thousand million gives the default") << "1e9" << 8;
        QTest::newRow("an empty value gives the default") << "" << 8;
    }
    void storedSizesOpenTheDialogAtASaneSize() {
        QFETCH(QString, stored);
        QFETCH(int, points);
        QCOMPARE(fontSizeFromSetting(stored), points);
    }

    // Italic is true for "true" in either case or a non-zero number, and false for "False", "no"
    // or empty. A colour is its number when it parses; a word, an empty value or 1e20, beyond 32
    // bits, gives 0.
    void storedItalicAndColourAreReadLeniently_data() {
        QTest::addColumn<QString>("italicText");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("colourText");
        QTest::addColumn<int>("colour");
        QTest::newRow("\"true\" in small letters is italic") << "true" << true << "255" << 255;
        QTest::newRow("\"True\" is italic") << "True" << true << "16777215" << 16777215;
        QTest::newRow("a non-zero number is italic") << "1" << true << "0" << 0;
        QTest::newRow("\"False\" is upright") << "False" << false << "abc" << 0;
        QTest::newRow("an empty value is upright") << "" << false << "" << 0;
        QTest::newRow("a colour beyond 32 bits is 0") << "no" << false << "1e20" << 0;
    }
    void storedItalicAndColourAreReadLeniently() {
        QFETCH(QString, italicText);
        QFETCH(bool, italic);
        QFETCH(QString, colourText);
        QFETCH(int, colour);
        QCOMPARE(italicFromSetting(italicText), italic);
        QCOMPARE(colourFromSetting(colourText), colour);
    }

    // The stored lines follow a prefsFont line for an installed face; openedAt is the point size
    // the dialog must open at, and size, italics and colour are the exact texts expected in the
    // file afterwards.
    void theFontButtonWritesTheFourKeysAtOnce_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<double>("chosenPoints");
        QTest::addColumn<bool>("chosenItalic");
        QTest::addColumn<int>("openedAt");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("italics");
        QTest::addColumn<QString>("colour");
        // The chosen font carries no colour, so the colour written is the stored 255; with no
        // colour stored, as in the rows below, it is "0".
        QTest::newRow("a confirmed choice is stored with its size and italic")
            << QByteArray("prefsFontSize=8\nprefsFontItalics=false\nprefsFontColour=255\n") << true << 11.0
            << true << 8 << "11"
            << "True"
            << "255";
        QTest::newRow("a chosen 10.5 points is stored as 10")
            << QByteArray("prefsFontSize=8\n") << true << 10.5 << false << 8 << "10"
            << "False"
            << "0";
        QTest::newRow("a chosen 11.5 points is stored as 12")
            << QByteArray("prefsFontSize=8\n") << true << 11.5 << false << 8 << "12"
            << "False"
            << "0";
        // 96 lies within 1 to 1638, so the dialog opens at 96 rather than at the default 8, while
        // the chosen 20 is what gets stored.
        QTest::newRow("a stored 96 opens the dialog at 96, not at the default")
            << QByteArray("prefsFontSize=96\n") << true << 20.0 << false << 96 << "20"
            << "False"
            << "0";
    }
    void theFontButtonWritesTheFourKeysAtOnce() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, confirmed);
        QFETCH(double, chosenPoints);
        QFETCH(bool, chosenItalic);
        QFETCH(int, openedAt);
        QFETCH(QString, size);
        QFETCH(QString, italics);
        QFETCH(QString, colour);
        const QString family = installedFamily();
        // The file is written before the start so the program loads it, and clearShownBoxes then
        // drops anything shown while starting, so the counts below see only this dialog.
        QVERIFY(test::writeSettingsLines("prefsFont=" + family.toUtf8() + "\n" + stored));
        test::startProgramInProcess();
        dialogs::clearShownBoxes();

        // choosePrefsFont acts on the window it is given. These controls carry the object names
        // the checks below expect it to update: Save starts disabled and must end enabled.
        QWidget window;
        auto *save = new QPushButton(&window);
        save->setObjectName(QStringLiteral("btnSave"));
        save->setEnabled(false);
        auto *face = new QLineEdit(&window);
        face->setObjectName(QStringLiteral("txtPrefsFont"));
        auto *points = new QLineEdit(&window);
        points->setObjectName(QStringLiteral("txtPrefsFontSize"));

        // nullopt queues a cancelled dialog, and a font queues a confirmed choice of that face,
        // size and italic.
        if (confirmed) {
            QFont chosen(family);
            chosen.setPointSizeF(chosenPoints);
            chosen.setItalic(chosenItalic);
            dialogs::queueFontAnswer(chosen);
        } else {
            dialogs::queueFontAnswer(std::nullopt);
        }
        choosePrefsFont(&window);

        // Exactly one dialog opens, and it opens at the size read from the stored setting.
        QCOMPARE(dialogs::shownFontDialogs().size(), 1);
        QCOMPARE(dialogs::shownFontDialogs().constFirst().pointSize(), openedAt);
        // All four keys are in the file together, and the live setting agrees with the file.
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFont")), family);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontSize")), size);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontItalics")), italics);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontColour")), colour);
        QCOMPARE(setting(Key::prefsFontSize), size);
        QVERIFY(save->isEnabled());
        QCOMPARE(face->text(), family);
        QCOMPARE(points->text(), size);
        // The face box is drawn in the new whole size, so "10" or "12" gives a point size of 10 or
        // 12.
        QCOMPARE(face->font().pointSize(), size.toInt());
        QVERIFY(test::shownTexts().isEmpty());
    }

    // OK on the dialog without touching it writes back what was stored: the real dialog opens on the
    // stored face, size and italic, also for faces whose slanted style is an oblique.
    void confirmingTheDialogUntouchedKeepsTheStoredFont_data() {
        // The DejaVu and Liberation faces have slanted styles that can be oblique; 72 is the
        // largest size in the dialog's list.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("italics");
        QTest::newRow("DejaVu Sans upright at 8 stays upright") << "DejaVu Sans"
                                                                << "8"
                                                                << "False";
        QTest::newRow("DejaVu Serif upright at 10 stays upright") << "DejaVu Serif"
                                                                  << "10"
                                                                  << "False";
        QTest::newRow("DejaVu Sans italic at 12 stays italic") << "DejaVu Sans"
                                                               << "12"
                                                               << "True";
        QTest::newRow("DejaVu Serif italic at 9 stays italic") << "DejaVu Serif"
                                                               << "9"
                                                               << "True";
        QTest::newRow("Liberation Sans upright at 72 stays upright") << "Liberation Sans"
                                                                     << "72"
                                                                     << "False";
    }
    void confirmingTheDialogUntouchedKeepsTheStoredFont() {
        QFETCH(QString, family);
        QFETCH(QString, size);
        QFETCH(QString, italics);
        // QFontInfo reports the face that was actually matched; a different family means the face
        // is missing, and the row is skipped rather than tested against a substitute.
        if (QFontInfo(QFont(family)).family() != family) QSKIP("the face is not installed here");
        QVERIFY(test::writeSettingsLines("prefsFont=" + family.toUtf8() + "\nprefsFontSize=" + size.toUtf8() +
                                         "\nprefsFontItalics=" + italics.toUtf8() +
                                         "\nprefsFontColour=255\n"));
        test::startProgramInProcess();
        dialogs::clearShownBoxes();
        QWidget window;
        auto *face = new QLineEdit(&window);
        face->setObjectName(QStringLiteral("txtPrefsFont"));

        // The queued dialog confirms whatever font it opened on, so the stored face, size and
        // italic must survive the trip through the dialog unchanged.
        dialogs::queueFontDialogConfirmedAsOpened();
        choosePrefsFont(&window);

        QCOMPARE(dialogs::shownFontDialogs().size(), 1);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFont")), family);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontSize")), size);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontItalics")), italics);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontColour")), QStringLiteral("255"));
        QCOMPARE(face->text(), family);
        // Only the exact text "True" counts as italic in this check; every row stores "True" or
        // "False".
        QCOMPARE(face->font().italic(), italics == QLatin1String("True"));
        QVERIFY(test::shownTexts().isEmpty());
    }

    // A cancel stores nothing: the values stay exactly as the file holds them, also those the dialog
    // could not open at, which writing back what it opened on would replace.
    void aCancelledDialogLeavesTheStoredFontAsItIs_data() {
        // openedAt follows fontSizeFromSetting (96 kept, 8.5 to 8, 1e9 to 8), while size is the
        // raw text that must stay in the file.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("openedAt");
        QTest::addColumn<QString>("size");
        QTest::newRow("a size above 72 is not replaced by the default")
            << QByteArray("prefsFontSize=96\nprefsFontItalics=true\nprefsFontColour=4210752\n") << 96 << "96";
        QTest::newRow("a stored 8.5 stays 8.5")
            << QByteArray("prefsFontSize=8.5\nprefsFontItalics=false\n") << 8 << "8.5";
        QTest::newRow("a size no dialog offers and a colour that is no number stay as they are")
            << QByteArray("prefsFontSize=1e9\nprefsFontColour=blue\n") << 8 << "1e9";
    }
    void aCancelledDialogLeavesTheStoredFontAsItIs() {
        QFETCH(QByteArray, stored);
        QFETCH(int, openedAt);
        QFETCH(QString, size);
        QVERIFY(test::writeSettingsLines("prefsFont=" + installedFamily().toUtf8() + "\n" + stored));
        test::startProgramInProcess();
        dialogs::clearShownBoxes();
        // The raw bytes are kept so the check after the cancel proves nothing was written, not
        // even the same values in a new form.
        const QByteArray before = test::readFile(test::settingsFilePath());
        // The live setting holds the raw text, such as "8.5", and not the rounded size.
        QCOMPARE(setting(Key::prefsFontSize), size);

        QWidget window;
        auto *save = new QPushButton(&window);
        save->setObjectName(QStringLiteral("btnSave"));
        save->setEnabled(false);
        dialogs::queueFontAnswer(std::nullopt);
        choosePrefsFont(&window);

        QCOMPARE(dialogs::shownFontDialogs().size(), 1);
        QCOMPARE(dialogs::shownFontDialogs().constFirst().pointSize(), openedAt);
        QCOMPARE(test::readFile(test::settingsFilePath()), before);
        QCOMPARE(setting(Key::prefsFontSize), size);
        // Save is enabled even though the dialog was cancelled.
        QVERIFY(save->isEnabled());
        QVERIFY(test::shownTexts().isEmpty());
    }

    // The window is drawn at the stored size wherever that size can be drawn, and its size box shows
    // the size it is drawn at.
    void theWindowIsDrawnAtTheSizeItsBoxShows_data() {
        // drawnAt: 96 and 12 are kept; 0, 5000 (beyond 1638) and a word fall back to 8.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("drawnAt");
        QTest::newRow("a stored 96 draws at 96") << "96" << 96;
        QTest::newRow("a stored 12 draws at 12") << "12" << 12;
        QTest::newRow("a stored 0 cannot be drawn and draws at the default") << "0" << 8;
        QTest::newRow("a stored size no dialog offers draws at the default") << "5000" << 8;
        QTest::newRow("a stored word draws at the default") << "large" << 8;
    }
    void theWindowIsDrawnAtTheSizeItsBoxShows() {
        QFETCH(QString, stored);
        QFETCH(int, drawnAt);
        test::startWith({{"prefsFont", installedFamily()}, {"prefsFontSize", stored}});
        PrefsWindow *window = test::prefsWindow();
        // The size box shows the size drawn, not the raw text: a stored "0" shows "8".
        QCOMPARE(test::prefsControl<QLineEdit>(prefs::Ctl::txtPrefsFontSize)->text(),
                 QString::number(drawnAt));
        // Text boxes: a caption that does not fit its place at a large size is drawn smaller.
        QCOMPARE(window->control<QLineEdit>(prefs::Ctl::txtOpenFile)->font().pointSize(), drawnAt);
        QCOMPARE(window->control<QLineEdit>(prefs::Ctl::txtDblClickCommand)->font().pointSize(), drawnAt);
    }

    // The file is removed after the start, so the keys must go into a new file; with a null window
    // no control is updated, only the file and the live setting.
    void theFontKeysGoToANewFileWhenTheFileIsGone() {
        test::startProgramInProcess();
        QVERIFY(QFile::remove(test::settingsFilePath()));
        QFont chosen(installedFamily());
        chosen.setPointSize(9);
        dialogs::queueFontAnswer(chosen);
        choosePrefsFont(nullptr);
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFont")), installedFamily());
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontSize")), QStringLiteral("9"));
        QCOMPARE(setting(Key::prefsFontSize), QStringLiteral("9"));
        // The chosen font is upright, so italics is written as "False".
        QCOMPARE(test::storedSetting(QStringLiteral("prefsFontItalics")), QStringLiteral("False"));
    }

    // The colour 0x0000FF reads back as red 255, green 0, blue 0: the low byte of the integer is
    // red.
    void aFontGoesToTheTextControlsAndItsColourNotToButtons() {
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Font"), &window);
        auto *label = new QLabel(QStringLiteral("Font Size :"), &window);
        auto *check = new QCheckBox(QStringLiteral("Enable"), &window);
        auto *frame = new QGroupBox(&window);
        auto *inFrame = new QLabel(QStringLiteral("inside"), frame);
        auto *text = new QLineEdit(&window);
        auto *list = new QComboBox(&window);
        auto *slider = new QSlider(&window);
        auto *picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("imgGeneral"));
        // The slider's and the picture's fonts and the button's text colour are taken before the
        // call, to show afterwards that the call left them alone.
        const QFont sliderFont = slider->font();
        const QFont pictureFont = picture->font();
        const QColor buttonText = button->palette().color(QPalette::ButtonText);

        const QString family = installedFamily();
        changeFormFont(&window, family, 14, true, 0x0000FF);

        // Face, size and italic reach buttons, labels, check boxes, a group box and the label
        // inside it, line edits and combo boxes.
        for (QWidget *control : QList<QWidget *>{button, label, check, frame, inFrame, text, list}) {
            QCOMPARE(control->font().family(), family);
            QCOMPARE(control->font().pointSize(), 14);
            QVERIFY(control->font().italic());
        }
        // The colour goes to the WindowText role of the captions and to the Text role of the line
        // edit, while the button's text colour is unchanged.
        for (QWidget *control : QList<QWidget *>{label, check, frame, inFrame})
            QCOMPARE(control->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(text->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(button->palette().color(QPalette::ButtonText), buttonText);
        // A slider and the label named imgGeneral keep their fonts.
        QCOMPARE(slider->font(), sliderFont);
        QCOMPARE(picture->font(), pictureFont);
    }

    // A missing face at size 0 must still leave the label with a family that QFontInfo resolves to
    // exactly, and no message may be shown.
    void aFaceThatIsNotInstalledDrawsWithARealOne() {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("text"), &window);
        changeFormFont(&window, QStringLiteral("No Such Face Anywhere"), 0, false, 0);
        QVERIFY(label->font().family() != QLatin1String("No Such Face Anywhere"));
        QCOMPARE(QFontInfo(label->font()).family(), label->font().family());
        QVERIFY(test::shownTexts().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs the slots with their data rows; the moc include
// provides the meta code Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(PrefsFontTest)
#include "prefs_font_test.moc"
