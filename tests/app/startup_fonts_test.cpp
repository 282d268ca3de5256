// Start-up against the installed fonts. Reading the font list fills Qt's font database with every
// installed face: on a desktop with a few thousand faces that costs more than the whole rest of a
// start-up, and a start-up shows no text. Every start here must leave the list unread; the first
// tooltip then reads it and draws in the preferences font.
#include <dlfcn.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <atomic>

#include "platform/runtime/widget_form.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {
std::atomic<int> fontListReads{0};
}  // namespace

// Qt fills its font database from the one call that lists every installed face; this program's own
// definition comes before the font library's, counts the calls and hands them on.
extern "C" void *FcFontList(void *config, void *pattern, void *objects);
extern "C" void *FcFontList(void *config, void *pattern, void *objects) {
    ++fontListReads;
    using Real = void *(*)(void *, void *, void *);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "FcFontList"));
    return real ? real(config, pattern, objects) : nullptr;
}

namespace {

QWidget *shownToolTip() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

}  // namespace

class StartupFontsTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: once read, the list stays read for the rest of the process.
    void aStartReadsNoFontList_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("a start with the settings a first run leaves") << QByteArray();
        QTest::newRow("a start with a preferences font that is installed nowhere")
            << QByteArray("prefsFont=No Such Face Anywhere\nprefsFontSize=13\n");
        QTest::newRow("a start in debug mode names the editor in the menu")
            << QByteArray("debug=1\ndefaultEditor=/opt" + QByteArray("/deep").repeated(80) + "/bin/kate\n");
        QTest::newRow("a start with tooltips off") << QByteArray("enableTooltips=0\n");
        QTest::newRow("a start with the widget hidden") << QByteArray("widgetHidden=1\n");
    }
    void aStartReadsNoFontList() {
        QFETCH(QByteArray, settings);
        QVERIFY(writeSettingsLines("firstTimeRun=false\n" + settings));
        startProgramInProcess();
        QVERIFY(planetForm());
        // What the start-up left queued for the event loop runs too, as it would before the first frame.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fontListReads.load(), 0);
        QVERIFY(shownTexts().isEmpty());
    }

    // The font waits for the first text, and is in place when that text is drawn.
    void theFirstTooltipReadsTheFontsAndShowsThePreferencesFont() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\nprefsFont=DejaVu Serif\nprefsFontSize=13\n"));
        startProgramInProcess();
        rt::WidgetForm &form = *planetForm();
        QCOMPARE(fontListReads.load(), 0);

        QToolTip::hideText();
        const QPoint centre = form.rect().center();
        QHelpEvent hover(QEvent::ToolTip, centre, form.mapToGlobal(centre));
        QApplication::sendEvent(&form, &hover);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(fontListReads.load() > 0);
        QWidget *tip = shownToolTip();
        QVERIFY(tip);
        QCOMPARE(tip->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(tip->font().pointSizeF(), 13.0);
        QToolTip::hideText();
    }
};

QTEST_MAIN(StartupFontsTest)
#include "startup_fonts_test.moc"
