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

struct ControlsWindow {
    QWidget window;
    ControlsWindow() {
        for (const PlainTooltip &tip : plainTooltipTable()) {
            auto *control = new QWidget(&window);
            control->setObjectName(tip.control);
        }
        auto *aboutClicked = new QWidget(&window);
        aboutClicked->setObjectName(QStringLiteral("imgAboutClicked"));
    }
    QWidget *control(const QString &name) { return window.findChild<QWidget *>(name); }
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
        QTest::newRow("anything but \"1\" clears every text") << "True" << false;
    }
    void everyControlFollowsTheTooltipSwitch() {
        QFETCH(QString, enableTooltips);
        QFETCH(bool, shown);
        ControlsWindow controls;
        for (QWidget *control : controls.window.findChildren<QWidget *>())
            control->setToolTip(QStringLiteral("an earlier text"));
        setSetting(Key::enableTooltips, enableTooltips, ChangeOrigin::Program);
        setPrefsTooltips(&controls.window);
        for (const PlainTooltip &tip : plainTooltipTable())
            QCOMPARE(controls.control(tip.control)->toolTip(), shown ? tip.text : QString());
        // The About tab's pressed picture is left alone either way.
        QCOMPARE(controls.control(QStringLiteral("imgAboutClicked"))->toolTip(),
                 QStringLiteral("an earlier text"));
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
        const auto &table = plainTooltipTable();
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const PlainTooltip &t) { return t.control == control; });
        QVERIFY(row != table.end());
        QCOMPARE(row->text, text);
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
        const QString family = installedFamily();
        QVERIFY(!family.isEmpty());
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
        QToolTip::hideText();
        const QPoint centre = form.rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, form.mapToGlobal(centre));
        QApplication::sendEvent(&form, &hover);
        QCOMPARE(QToolTip::isVisible(), !hoverText.isEmpty());
        if (!hoverText.isEmpty()) QCOMPARE(QToolTip::text(), hoverText);
        QToolTip::hideText();
    }

    void anUninstalledPreferencesFontGivesTheTooltipsARealOne() {
        QVERIFY(test::writeSettingsLines("prefsFont=No Such Face Anywhere\nprefsFontSize=abc\n"));
        test::startProgramInProcess();
        const QFont font = rt::Runtime::instance().toolTipFont();
        QVERIFY(font.family() != QLatin1String("No Such Face Anywhere"));
        QCOMPARE(QFontInfo(font).family(), font.family());
        QVERIFY(font.pointSizeF() > 0);
        QVERIFY(test::shownTexts().isEmpty());
    }
};

QTEST_MAIN(PlainTooltipsTest)
#include "plain_tooltips_test.moc"
