// The preferences window's theme: the shade from skinTheme, the three menu items, the automatic mode
// that follows the desktop's button colour, and the tab pictures per shade and size class.
#include "prefs/prefs_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "prefs/prefs_controls.h"
#include "support/program_suite.h"

using namespace veyra;

namespace {

// A bare window built the way PrefsTheme expects to find it: one button, one combo box, and two
// labels for each tab, named after the tab's picture row and its pressed-picture row. The tests
// later read those labels back by name to see what PrefsTheme drew into them.
struct ThemedWindow {
    QWidget window;
    // The window is declared before the button and the list, so it already exists when their
    // initialisers run and can become their parent. Destroying the window then deletes both
    // children.
    QPushButton *button = new QPushButton(QStringLiteral("Save"), &window);
    QComboBox *list = new QComboBox(&window);
    ThemedWindow() {
        // Each tab gets two labels, so the label count is twice the size of prefs::tabs().
        for (const prefs::Tab &tab : prefs::tabs()) {
            (new QLabel(&window))->setObjectName(QLatin1String(prefs::row(tab.picture).name));
            (new QLabel(&window))->setObjectName(QLatin1String(prefs::row(tab.pictureDown).name));
        }
    }
    // findChild searches the whole tree below the window and returns null if no label carries that
    // row's name.
    QLabel *picture(prefs::Ctl id) { return window.findChild<QLabel *>(QLatin1String(prefs::row(id).name)); }
};

// The program's own image folder; every picture name tested below must exist here.
QString imagesFolder() {
    return test::programDir() + QStringLiteral("/resources/images");
}

// Holds the captions and ticks of the three theme menu items, so one QCOMPARE checks all six
// values and a failure prints them all.
struct MenuState {
    QString light, dark, automatic;
    bool lightChecked, darkChecked, autoChecked;
    bool operator==(const MenuState &) const = default;
};

// The fields go in the order light, dark, automatic; the MenuState literals in the data rows
// depend on this order.
MenuState menuOf(const PrefsTheme &theme) {
    return {theme.lightItem.caption, theme.darkItem.caption, theme.autoItem.caption,
            theme.lightItem.checked, theme.darkItem.checked, theme.autoItem.checked};
}

}  // namespace

// Registering the type lets QTest::addColumn and QFETCH carry MenuState values.
Q_DECLARE_METATYPE(MenuState)

namespace QTest {
// QTest calls this to print both sides when a MenuState comparison fails, and frees the string
// that qstrdup made.
template <>
char *toString(const MenuState &m) {
    // A tick goes before each checked caption. For example, "[✓Light Theme Enabled | Dark Theme
    // Enable | Auto Theme Disabled - Click to Enable]".
    return qstrdup(qPrintable(QStringLiteral("[%1%2 | %3%4 | %5%6]")
                                  .arg(m.lightChecked ? "✓" : "", m.light, m.darkChecked ? "✓" : "", m.dark,
                                       m.autoChecked ? "✓" : "", m.automatic)));
}
}  // namespace QTest

class PrefsThemeTest : public test::ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // The 1.5 row shows that any ratio above one uses the 2x twin. The last row shows that a
    // missing twin falls back to the plain 40×40 file at ratio 1.
    void aTabPictureIsDrawnFromTwiceThePixelsOnADenseScreen_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("twinPresent");
        QTest::addColumn<QSize>("devicePixels");
        QTest::addColumn<double>("pictureRatio");
        QTest::newRow("at two device pixels a pixel the 2x twin, marked as such")
            << 2.0 << true << QSize(80, 80) << 2.0;
        QTest::newRow("at one and a half the 2x twin too") << 1.5 << true << QSize(80, 80) << 2.0;
        QTest::newRow("at one the plain picture") << 1.0 << true << QSize(40, 40) << 1.0;
        QTest::newRow("without its twin the plain picture, enlarged when drawn")
            << 2.0 << false << QSize(40, 40) << 1.0;
    }
    void aTabPictureIsDrawnFromTwiceThePixelsOnADenseScreen() {
        QFETCH(double, ratio);
        QFETCH(bool, twinPresent);
        QFETCH(QSize, devicePixels);
        QFETCH(double, pictureRatio);
        // This is the dark, size-600 "general" picture, named "general-icon-dark-600.jpg" as
        // pinned further down.
        const QString name = tabPictureFile(QStringLiteral("general"), true, 600);
        QString file = imagesFolder() + QLatin1Char('/') + name;
        QTemporaryDir alone;
        // A copy of the plain file alone in an empty temporary folder has no twin beside it, so
        // tabPicture has to fall back. The folder is removed when the test ends.
        if (!twinPresent) {
            QVERIFY(QFile::copy(file, alone.filePath(name)));
            file = alone.filePath(name);
        }
        const QPixmap picture = tabPicture(file, ratio);
        // 80×80 device pixels at ratio 2 and 40×40 at ratio 1 both come to the same 40-pixel
        // logical size.
        QCOMPARE(picture.size(), devicePixels);
        QCOMPARE(picture.devicePixelRatio(), pictureRatio);
        // Either way it takes the tab's 40 pixels.
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(40, 40));
    }

    // The class boundaries are 10500, 12000, 13500 and 15000 twips. For example, 11999 is below
    // 12000 and so stays 730, and 18180 passes 15000 and so gets 1010.
    void theSizeClassFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("iconSize");
        QTest::newRow("10499 twips is still the smallest class") << 10499 << 600;
        QTest::newRow("10500 twips starts the 730 class") << 10500 << 730;
        QTest::newRow("11999 twips is still 730") << 11999 << 730;
        QTest::newRow("12000 twips starts the 834 class") << 12000 << 834;
        QTest::newRow("13500 twips starts the 940 class") << 13500 << 940;
        QTest::newRow("15000 twips starts the 1010 class") << 15000 << 1010;
        QTest::newRow("the designed width is the smallest class") << 9090 << 600;
        QTest::newRow("twice the designed width is the largest class") << 18180 << 1010;
    }
    void theSizeClassFollowsTheWindowWidth() {
        QFETCH(int, twips);
        QFETCH(int, iconSize);
        QCOMPARE(iconSizeForWidth(twips), iconSize);
    }

    // Two shades times five size classes gives ten rows.
    void everyTabPictureNameIsAFileOfTheProgram_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("iconSize");
        for (bool dark : {true, false})
            for (int size : {600, 730, 834, 940, 1010})
                QTest::addRow("%s shade, size class %d", dark ? "dark" : "light", size) << dark << size;
    }
    void everyTabPictureNameIsAFileOfTheProgram() {
        QFETCH(bool, dark);
        QFETCH(int, iconSize);
        // The clicked picture has no size-class argument, so one file per shade and tab must
        // exist.
        for (const prefs::Tab &tab : prefs::tabs()) {
            const QString stem = QLatin1String(tab.iconStem);
            const QString normal = imagesFolder() + QLatin1Char('/') + tabPictureFile(stem, dark, iconSize);
            QVERIFY2(QFileInfo::exists(normal), qPrintable(normal));
            const QString clicked = imagesFolder() + QLatin1Char('/') + tabClickedPictureFile(stem, dark);
            QVERIFY2(QFileInfo::exists(clicked), qPrintable(clicked));
        }
        // These two checks pin the naming scheme: stem, "icon", shade, size class, and "-clicked"
        // for the pressed form at 600.
        QCOMPARE(tabPictureFile(QStringLiteral("general"), true, 600),
                 QStringLiteral("general-icon-dark-600.jpg"));
        QCOMPARE(tabClickedPictureFile(QStringLiteral("windows"), false),
                 QStringLiteral("windows-icon-light-600-clicked.jpg"));
    }

    // The match is case-sensitive: only the exact text "dark" gives the dark shade, and anything
    // else gives light.
    void theStoredThemeChoosesTheShadeAtLoad_data() {
        QTest::addColumn<QByteArray>("skinTheme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("\"dark\" loads the dark shade") << QByteArray("dark") << true;
        QTest::newRow("\"Dark\" with a capital loads the light shade") << QByteArray("Dark") << false;
        QTest::newRow("\"light\" loads the light shade") << QByteArray("light") << false;
    }
    void theStoredThemeChoosesTheShadeAtLoad() {
        QFETCH(QByteArray, skinTheme);
        QFETCH(bool, dark);
        // The settings are written before the program starts, so the stored value is what gets
        // loaded.
        QVERIFY(test::writeSettingsLines("skinTheme=" + skinTheme + "\n"));
        test::startProgramInProcess();
        ThemedWindow themed;
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = imagesFolder();
        theme.adjustPrefsTheme();
        // The dark shade is (212, 208, 199) and the light shade is (240, 240, 240).
        const QColor shade = dark ? QColor(212, 208, 199) : QColor(240, 240, 240);
        QCOMPARE(themed.window.palette().color(QPalette::Window), shade);
        QCOMPARE(themed.button->palette().color(QPalette::Button), shade);
        // The combo box keeps its own button colour, so the shade is not pushed onto every child.
        QVERIFY(themed.list->palette().color(QPalette::Button) != shade);
        // At load, the fixed items keep their plain "Enable" captions and only the ticks follow
        // the shade. Automatic mode stays unticked and its timer stays stopped.
        QCOMPARE(menuOf(theme), (MenuState{"Light Theme Enable", "High Contrast Theme Enable",
                                           "Auto Theme Selection", !dark, dark, false}));
        QVERIFY(!theme.themeTimer().isActive());
        // Loading does not rewrite the stored value, so "Dark" stays "Dark" even though it loads
        // as light.
        QCOMPARE(test::storedSetting(QStringLiteral("skinTheme")), QString::fromUtf8(skinTheme));
        // The smallest pictures of the shade, 600 twips being 40 pixels.
        QCOMPARE(themed.picture(prefs::Ctl::imgGeneral)->pixmap().width(), 40);
        QCOMPARE(themed.picture(prefs::Ctl::imgGeneralClicked)->pixmap().width(), 40);
    }

    // Each row gives a click sequence, the button face and visual-styles answers to inject, and
    // then the stored theme, menu, timer state and message boxes expected afterwards.
    void theMenuItemsChangeTheThemeAndItsCaptions_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("buttonFace");
        QTest::addColumn<bool>("visualStyles");
        QTest::addColumn<QString>("skinTheme");
        QTest::addColumn<MenuState>("menu");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QStringList>("messages");
        const QString autoOff = QStringLiteral("Auto Theme Disabled - Click to Enable");
        const QString autoOn = QStringLiteral("Auto Theme Enabled - Click to Disable");
        const QString enabledMessage = QStringLiteral(
            "Auto Theme Selection Enabled. If the o/s theme changes the utility should automatically skin "
            "the "
            "utility to suit the theme.");
        const QString disabledMessage = QStringLiteral("Automatic Theme Selection is now Disabled");
        QTest::newRow("High Contrast stores dark at once")
            << QStringList{"dark"} << 0xFFFFFF << true << "dark"
            << MenuState{"Light Theme Enable", "Dark Theme Enabled", autoOff, false, true, false} << false
            << QStringList{};
        QTest::newRow("Light stores light at once")
            << QStringList{"light"} << 0xFFFFFF << true << "light"
            << MenuState{"Light Theme Enabled", "Dark Theme Enable", autoOff, true, false, false} << false
            << QStringList{};
        // With a styled desktop, the captions read as if light were chosen while the tick marks
        // dark. The next row but one, on the classic look, has captions that follow dark.
        QTest::newRow("automatic with the classic button colour picks dark, captions of the styled look")
            << QStringList{"auto"} << kClassicFaceColour << true << "dark"
            << MenuState{"Light Theme Enabled", "Dark Theme Enable", autoOn, false, true, true} << true
            << QStringList{enabledMessage};
        QTest::newRow("automatic with another button colour picks light")
            << QStringList{"auto"} << 0xEFEFEF << true << "light"
            << MenuState{"Light Theme Enabled", "Dark Theme Enable", autoOn, true, false, true} << true
            << QStringList{enabledMessage};
        // Without visual styles, automatic mode picks dark even though the face colour 0xEFEFEF
        // would give light on a styled desktop.
        QTest::newRow("automatic on the classic look picks dark and says so")
            << QStringList{"auto"} << 0xEFEFEF << false << "dark"
            << MenuState{"Light Theme Enable", "Dark Theme Enabled", autoOn, false, true, true} << true
            << QStringList{enabledMessage};
        // A second automatic click shows the disabled message, stops the timer and leaves the
        // light shade as stored.
        QTest::newRow("automatic twice ends it and keeps the shade")
            << QStringList{"auto", "auto"} << 0xEFEFEF << true << "light"
            << MenuState{"Light Theme Enabled", "Dark Theme Enable", autoOff, true, false, false} << false
            << QStringList{enabledMessage, disabledMessage};
        // Choosing a fixed shade leaves automatic mode without showing the disabled message.
        QTest::newRow("a fixed shade ends the automatic mode")
            << QStringList{"auto", "dark"} << 0xEFEFEF << true << "dark"
            << MenuState{"Light Theme Enable", "Dark Theme Enabled", autoOff, false, true, false} << false
            << QStringList{enabledMessage};
    }
    void theMenuItemsChangeTheThemeAndItsCaptions() {
        QFETCH(QStringList, clicks);
        QFETCH(int, buttonFace);
        QFETCH(bool, visualStyles);
        QFETCH(QString, skinTheme);
        QFETCH(MenuState, menu);
        QFETCH(bool, automatic);
        QFETCH(QStringList, messages);
        // "somethingElse" matches neither shade, so whatever is stored afterwards comes from the
        // clicks.
        QVERIFY(test::writeSettingsLines("skinTheme=somethingElse\n"));
        test::startProgramInProcess();
        // Clearing here means shownTexts lists only the boxes these clicks raised.
        dialogs::clearShownBoxes();
        ThemedWindow themed;
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = imagesFolder();
        // Injected answers replace the desktop queries, so each row decides the colour and look
        // itself.
        theme.buttonFace = [buttonFace] { return buttonFace; };
        theme.visualStyles = [visualStyles] { return visualStyles; };
        int menuChanges = 0;
        theme.onMenuChanged = [&] { ++menuChanges; };
        for (const QString &click : clicks) {
            if (click == QLatin1String("dark")) theme.darkClicked();
            if (click == QLatin1String("light")) theme.lightClicked();
            if (click == QLatin1String("auto")) theme.autoClicked();
        }
        QCOMPARE(menuOf(theme), menu);
        QVERIFY(menuChanges > 0);
        QCOMPARE(theme.themeTimer().isActive(), automatic);
        // Both the in-memory setting and the settings file must agree with the expected shade.
        QCOMPARE(setting(Key::prefsTheme), skinTheme);
        QCOMPARE(test::storedSetting(QStringLiteral("skinTheme")), skinTheme);
        QCOMPARE(themed.window.palette().color(QPalette::Window),
                 skinTheme == QLatin1String("dark") ? QColor(212, 208, 199) : QColor(240, 240, 240));
        QCOMPARE(test::shownTexts(), messages);
    }

    void theAutomaticModeActsOnlyWhenTheDesktopChanges_data() {
        QTest::addColumn<bool>("visualStyles");
        QTest::newRow("with a styled desktop") << true;
        QTest::newRow("with the classic look") << false;
    }
    void theAutomaticModeActsOnlyWhenTheDesktopChanges() {
        QFETCH(bool, visualStyles);
        test::startProgramInProcess();
        ThemedWindow themed;
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = imagesFolder();
        // The lambda captures face by reference, so changing face later changes what the next
        // timer tick reads.
        int face = 0xEFEFEF;
        theme.buttonFace = [&face] { return face; };
        theme.visualStyles = [visualStyles] { return visualStyles; };
        theme.autoClicked();
        // The automatic check runs every 10000 ms, and enabling records the face colour seen at
        // that moment.
        QCOMPARE(theme.themeTimer().interval(), 10000);
        QCOMPARE(theme.storedThemeColour(), 0xEFEFEF);

        // An unchanged desktop: ticks rewrite nothing.
        QVERIFY(test::writeSettingsLines("skinTheme=untouched\n"));
        test::fireTimer(theme.themeTimer());
        test::fireTimer(theme.themeTimer());
        QCOMPARE(test::storedSetting(QStringLiteral("skinTheme")), QStringLiteral("untouched"));

        // The desktop turns classic grey: the next tick applies the shade for it.
        face = kClassicFaceColour;
        // The tick sees a face colour different from the recorded one. It applies dark for the
        // classic colour, writes it to the settings, and records the new colour.
        test::fireTimer(theme.themeTimer());
        QCOMPARE(test::storedSetting(QStringLiteral("skinTheme")), QStringLiteral("dark"));
        QCOMPARE(theme.storedThemeColour(), kClassicFaceColour);
    }

    void theAutomaticModeFollowsTheDesktopsButtonColour_data() {
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QString>("skinTheme");
        // The match is exact: the dark shade's own colour is one step off in blue and gives light.
        QTest::newRow("the classic grey button colour gives dark") << QColor(212, 208, 200) << "dark";
        QTest::newRow("the dark shade's own colour is not the classic grey")
            << QColor(212, 208, 199) << "light";
        QTest::newRow("a white button colour gives light") << QColor(255, 255, 255) << "light";
    }
    // No buttonFace is injected here, so the face comes from the application palette set just
    // before autoClicked.
    void theAutomaticModeFollowsTheDesktopsButtonColour() {
        QFETCH(QColor, button);
        QFETCH(QString, skinTheme);
        test::startProgramInProcess();
        const QPalette desktop = QApplication::palette();
        QPalette changed = desktop;
        changed.setColor(QPalette::Button, button);
        QApplication::setPalette(changed);
        ThemedWindow themed;
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = imagesFolder();
        theme.autoClicked();
        // The palette is restored before the comparisons so a failure cannot leave the changed
        // palette for later tests.
        QApplication::setPalette(desktop);
        QCOMPARE(setting(Key::prefsTheme), skinTheme);
        // Red goes in the low byte, green in the next and blue in the third. For example, (212,
        // 208, 200) becomes 0x00C8D0D4.
        QCOMPARE(theme.storedThemeColour(), button.red() | button.green() << 8 | button.blue() << 16);
    }

    void theDesktopColoursAreReadFromTheApplicationPalette_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("expected");
        // Every row expects 0x00C8D0D4, because each row sets only its own role to (212, 208,
        // 200).
        QTest::newRow("the button face from the button colour") << int(QPalette::Button) << 0x00C8D0D4;
        QTest::newRow("the highlight from the selection colour") << int(QPalette::Highlight) << 0x00C8D0D4;
        QTest::newRow("the button text from the button text colour")
            << int(QPalette::ButtonText) << 0x00C8D0D4;
    }
    void theDesktopColoursAreReadFromTheApplicationPalette() {
        QFETCH(int, role);
        QFETCH(int, expected);
        const QPalette desktop = QApplication::palette();
        QPalette changed = desktop;
        // The other two roles are set to black, which reads as 0, so a reader of the wrong role
        // fails the comparison.
        for (QPalette::ColorRole each : {QPalette::Button, QPalette::Highlight, QPalette::ButtonText})
            changed.setColor(each, Qt::black);
        changed.setColor(static_cast<QPalette::ColorRole>(role), QColor(212, 208, 200));
        QApplication::setPalette(changed);
        const int read = role == QPalette::Button      ? platform::buttonFaceColour()
                         : role == QPalette::Highlight ? platform::highlightColour()
                                                       : platform::buttonTextColour();
        QApplication::setPalette(desktop);
        QCOMPARE(read, expected);
    }

    // The folder holds only the clicked light picture. The normal picture keeps its earlier
    // 7-pixel pixmap, the clicked one loads at 40, and no message box appears.
    void aMissingPictureKeepsTheOneBeforeIt() {
        test::startProgramInProcess();
        QTemporaryDir onlyClicked;
        QVERIFY(QFile::copy(imagesFolder() + QStringLiteral("/general-icon-light-600-clicked.jpg"),
                            onlyClicked.filePath(QStringLiteral("general-icon-light-600-clicked.jpg"))));
        ThemedWindow themed;
        QPixmap earlier(7, 7);
        earlier.fill(Qt::red);
        themed.picture(prefs::Ctl::imgGeneral)->setPixmap(earlier);
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = onlyClicked.path();
        theme.lightClicked();
        QCOMPARE(themed.picture(prefs::Ctl::imgGeneral)->pixmap().width(), 7);
        QCOMPARE(themed.picture(prefs::Ctl::imgGeneralClicked)->pixmap().width(), 40);
        QVERIFY(test::shownTexts().isEmpty());
    }

    // Pictures grow only when corner resizing is on and the window is not minimised. At 18180
    // twips that gives the 1010 class.
    void aWiderWindowLoadsLargerPictures_data() {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("resizing");
        QTest::addColumn<int>("iconSize");
        QTest::newRow("with corner resizing on the pictures grow") << false << true << 1010;
        QTest::newRow("with corner resizing off they stay") << false << false << 600;
        QTest::newRow("a minimised window keeps them") << true << true << 600;
    }
    void aWiderWindowLoadsLargerPictures() {
        QFETCH(bool, minimised);
        QFETCH(bool, resizing);
        QFETCH(int, iconSize);
        test::startProgramInProcess();
        ThemedWindow themed;
        PrefsTheme theme(&themed.window);
        theme.picturesFolder = imagesFolder();
        theme.darkClicked();
        theme.loadHigherResImages(minimised, resizing, 18180);
        QCOMPARE(theme.iconSize(), iconSize);
        // The label width is the class in twips over 15, rounded. For example, 1010 / 15 = 67.33
        // gives 67, and 600 / 15 gives 40.
        QCOMPARE(themed.picture(prefs::Ctl::imgAbout)->pixmap().width(),
                 static_cast<int>(std::lround(iconSize / 15.0)));
        // The clicked picture stays at 40 pixels whatever the size class.
        QCOMPARE(themed.picture(prefs::Ctl::imgAboutClicked)->pixmap().width(), 40);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(PrefsThemeTest)
#include "prefs_theme_test.moc"
