// The plain hover texts: the preferences window's controls follow enableTooltips, and the planet
// carries its hover text, drawn in the preferences font whether the window is active or not.
#include <QHelpEvent>
#include <QToolTip>

#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "prefs/prefs_support.h"
#include "prefs/tooltips.h"
#include "support/program_suite.h"

using namespace veyra;
using veyra::test::installedFamily;

namespace {

// A stand-in widget for every named control of the table.
struct ControlsWindow {
    QWidget window;
    prefs::ControlWidgets controls;
    // One child widget for each table row that has an id. The window is never shown, because plain
    // tooltips are widget properties that can be read without it.
    ControlsWindow() {
        for (const prefs::Control &row : prefs::controls())
            if (row.id) controls.set(*row.id, new QWidget(&window));
    }
};

}  // namespace

class PlainTooltipsTest : public test::ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void everyControlFollowsTheTooltipSwitch_data() {
        QTest::addColumn<QString>("enableTooltips");
        QTest::addColumn<bool>("shown");
        QTest::newRow("\"1\" gives every control its text") << "1" << true;
        QTest::newRow("\"0\" clears every text") << "0" << false;
        // Only an exact "1" turns the tooltips on; "True" with a capital is treated as off.
        QTest::newRow("anything but \"1\" clears every text") << "True" << false;
    }
    void everyControlFollowsTheTooltipSwitch() {
        QFETCH(QString, enableTooltips);
        QFETCH(bool, shown);
        ControlsWindow standIns;
        const QString earlier = QStringLiteral("an earlier text");
        // Every control is seeded with a known text first. A control that setPrefsTooltips skips
        // then keeps this text, while a control it clears ends up empty, so the two cases can be
        // told apart.
        for (QWidget *control : standIns.window.findChildren<QWidget *>()) control->setToolTip(earlier);
        setSetting(Key::enableTooltips, enableTooltips, ChangeOrigin::Program);
        setPrefsTooltips(standIns.controls);
        int given = 0;
        for (const prefs::Control &row : prefs::controls()) {
            if (!row.id) continue;
            const QString toolTip = standIns.controls[*row.id]->toolTip();
            // A control without a plain tooltip, such as the About tab's pressed picture, is left alone.
            if (!row.tooltip) {
                QCOMPARE(toolTip, earlier);
                continue;
            }
            QCOMPARE(toolTip, shown ? QString::fromUtf8(row.tooltip) : QString());
            ++given;
        }
        // Counts the rows that do have a plain tooltip; without this check, a table with none
        // would let the loop pass without testing anything.
        QVERIFY(given > 0);
        // Checks by name the one control that the comment in the loop gives as an example of a
        // skipped control.
        QCOMPARE(standIns.controls[prefs::Ctl::imgAboutClicked]->toolTip(), earlier);
    }

    void theTableHasTheTextsAsWritten_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("an element of a control array is named with its index")
            << "lblFontsTab(7)"
            << "Choose a font size that fits the text boxes";
        QTest::newRow("the landscape vertical offset names the vertical offset")
            << "txtLandscapeVoffset"
            << "Field to hold the vertical offset for the widget position in landscape mode.";
        QTest::newRow("a text with a trailing blank keeps it")
            << "chkGaugeFunctions"
            << "When checked this box enables any functionality. Any adjustment takes place instantly. ";
        QTest::newRow("the Window label opens the Window tab") << "lblWindow"
                                                               << "Opens the Window tab";
    }
    void theTableHasTheTextsAsWritten() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        // Looks the row up by its written name. QVERIFY checks that both the row and its text
        // exist before the text is converted.
        const prefs::Control *row = prefs::findControl(control);
        QVERIFY(row && row->tooltip);
        QCOMPARE(QString::fromUtf8(row->tooltip), text);
    }

    void thePlanetCarriesItsHoverTextInThePreferencesFont_data() {
        QTest::addColumn<QByteArray>("enableTooltips");
        QTest::addColumn<QString>("hoverText");
        QTest::newRow("tooltips on: the planet says how to resize it") << QByteArray("1") << kWidgetHoverText;
        QTest::newRow("tooltips off: the planet has no hover text") << QByteArray("0") << QString();
    }
    void thePlanetCarriesItsHoverTextInThePreferencesFont() {
        QFETCH(QByteArray, enableTooltips);
        QFETCH(QString, hoverText);
        // An installed family is needed so that the font cannot fall back to another face and the
        // family comparison below is meaningful.
        const QString family = installedFamily();
        QVERIFY(!family.isEmpty());
        // The settings are written to the file before startProgramInProcess, so the program reads
        // them when it starts; prefsFontSize=13 is where the expected 13.0 points comes from.
        QVERIFY(test::writeSettingsLines("enableTooltips=" + enableTooltips +
                                         "\nprefsFont=" + family.toUtf8() + "\nprefsFontSize=13\n"));
        test::startProgramInProcess();
        rt::WidgetForm &form = *test::planetForm();
        QCOMPARE(test::planet()->widget()->toolTip(), hoverText);
        QCOMPARE(form.toolTip(), hoverText);
        QCOMPARE(rt::Runtime::instance().toolTipFont().family(), family);
        QCOMPARE(rt::Runtime::instance().toolTipFont().pointSizeF(), 13.0);

        // The planet's window is a tool window that is seldom the active one; its hover text shows anyway.
        QVERIFY(form.testAttribute(Qt::WA_AlwaysShowToolTips));
        // Hides any tooltip left from earlier, so that isVisible reflects only the help event sent
        // below; the text is hidden again at the end so the next row starts with none.
        QToolTip::hideText();
        const QPoint centre = form.rect().center();
        // A tooltip help event at the form's centre, sent directly, does what a resting pointer
        // would do, without a real mouse.
        QHelpEvent hover(QEvent::ToolTip, centre, form.mapToGlobal(centre));
        QApplication::sendEvent(&form, &hover);
        QCOMPARE(QToolTip::isVisible(), !hoverText.isEmpty());
        if (!hoverText.isEmpty()) QCOMPARE(QToolTip::text(), hoverText);
        QToolTip::hideText();
    }

    void anUninstalledPreferencesFontGivesTheTooltipsARealOne() {
        // Neither the family nor the size ("abc" is not a number) can be used as written.
        QVERIFY(test::writeSettingsLines("prefsFont=No Such Face Anywhere\nprefsFontSize=abc\n"));
        test::startProgramInProcess();
        const QFont font = rt::Runtime::instance().toolTipFont();
        QVERIFY(font.family() != QLatin1String("No Such Face Anywhere"));
        // QFontInfo reports the face that was actually matched. Equality with the requested family
        // shows that the chosen font is really available, not one that is silently replaced.
        QCOMPARE(QFontInfo(font).family(), font.family());
        QVERIFY(font.pointSizeF() > 0);
        // The bad values must be handled quietly, leaving test::shownTexts() empty.
        QVERIFY(test::shownTexts().isEmpty());
    }
};

// Creates the application and runs every private slot of the suite.
QTEST_MAIN(PlainTooltipsTest)
#include "plain_tooltips_test.moc"
