// Reload and the orderly end: a reload started from inside a handler of the windows it replaces, the
// position the widget comes back at, and the widget's close that saves its position and ends.
#include <QAction>
#include <QPointer>
#include <QTest>
#include <memory>

#include "app/background_timers.h"
#include "app/lifecycle.h"
#include "menu/context_menu.h"
#include "platform/dialogs.h"
#include "platform/runtime/widget_form.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "support/program_suite.h"
#include "widget/about_overlay.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Running only the posted deferred-delete events finishes every pending deleteLater, after which
// the QPointers to replaced objects read as null.
void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Everything a reload must replace.
struct LiveObjects {
    // Each pointer is taken when the struct is built, and as a QPointer it turns null once its
    // object is deleted. The menu and timers are read only while a program runs, because their
    // accessors return references.
    QPointer<Program> program = runningProgram();
    QPointer<PlanetWindow> owner = planetWindow();
    QPointer<rt::WidgetForm> planet = planetForm();
    QPointer<rt::WidgetForm> about = aboutForm();
    QPointer<PlanetWidget> planetWidget = test::planet();
    QPointer<AboutOverlay> aboutWidget = test::about();
    QPointer<ContextMenu> menu = runningProgram() ? &test::menu() : nullptr;
    QPointer<BackgroundTimers> timers = runningProgram() ? &test::timers() : nullptr;

    // The fixed order lets a before-and-after pair be compared by index.
    QList<QObject *> all() const {
        return {program, owner, planet, about, planetWidget, aboutWidget, menu, timers};
    }
};

}  // namespace

class ReloadShutdownTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void reloadFromInsideAHandlerReplacesEveryWindow_data() {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("an F5 key press on the planet window") << "key";
        QTest::newRow("the Reload Widget (F5) menu item") << "menu";
    }
    // Reload is started from within the old window's own key or menu handler. The old objects must
    // stay alive, only hidden, until the deferred deletes run, and the new set must already be
    // complete and shown.
    void reloadFromInsideAHandlerReplacesEveryWindow() {
        QFETCH(QString, trigger);
        QVERIFY(writeSettingsLines("firstTimeRun=false\nmaximiseFormX=120\nmaximiseFormY=80\n"));
        startProgramInProcess();
        const LiveObjects before;
        for (QObject *object : before.all()) QVERIFY(object);

        if (trigger == QLatin1String("key")) {
            QTest::keyClick(before.planet.data(), Qt::Key_F5);
        } else {
            QCOMPARE(menu().reloadItem->text(), QStringLiteral("Reload Widget (F5)"));
            menu().reloadItem->trigger();
        }

        const LiveObjects after;
        for (QObject *object : after.all()) QVERIFY(object);
        // Every object is compared with its counterpart at the same index, so each one must be a
        // new instance, not merely a live one.
        for (int i = 0; i < before.all().size(); ++i) QVERIFY(after.all().at(i) != before.all().at(i));
        QVERIFY(after.planet->isVisible());
        QVERIFY(!before.planet->isVisible());
        // The new program must be following the screen and the settings file again, just as the
        // old one was.
        QVERIFY(timers().followingScreen());
        QVERIFY(timers().followingSettingsFile());
        QVERIFY(!programEnded());

        runDeferredDeletes();

        for (QObject *object : before.all()) QVERIFY(!object);
        for (QObject *object : after.all()) QVERIFY(object);
        // The new form must hold exactly one widget after the old objects are gone, with no
        // leftover from the replaced set.
        QCOMPARE(after.planet->widgets().size(), 1);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // A move made after start-up is not stored by reload. The widget returns to the file's 120,80,
    // and the stored text stays "120".
    void reloadPutsTheWidgetBackWhereTheFileSays() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\nmaximiseFormX=120\nmaximiseFormY=80\n"));
        startProgramInProcess();
        planetForm()->moveTo(300, 200);

        reloadWidget();
        runDeferredDeletes();

        QCOMPARE(planetForm()->left(), 120.0f);
        QCOMPARE(planetForm()->top(), 80.0f);
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral("120")));
    }

    // The file is changed while the program runs, and reload must read it afresh: gaugeSize 30
    // becomes 60, which gives a zoom of 0.6.
    void reloadReadsSettingsChangedInTheFileMeanwhile() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\ngaugeSize=30\n"));
        startProgramInProcess();
        writeSetting(Key::planetSizePercent, QStringLiteral("60"));

        reloadWidget();
        runDeferredDeletes();

        QCOMPARE(planet()->zoom(), 0.6);
        QCOMPARE(setting(Key::planetSizePercent), QStringLiteral("60"));
    }

    // Two reloads run back to back with no deletes in between. Both earlier forms must still be
    // deleted, and only one widget form may be visible among all top-level windows.
    void reloadTwiceInARowLeavesOneWidget() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\n"));
        startProgramInProcess();
        const QPointer<rt::WidgetForm> first = planetForm();

        reloadWidget();
        const QPointer<rt::WidgetForm> second = planetForm();
        reloadWidget();
        runDeferredDeletes();

        QVERIFY(!first);
        QVERIFY(!second);
        QVERIFY(planetForm() && planetForm()->isVisible());
        int visibleWidgetForms = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<rt::WidgetForm *>(window) && window->isVisible()) ++visibleWidgetForms;
        QCOMPARE(visibleWidgetForms, 1);
    }

    // A non-negative number is written with a leading space, a negative one with its minus sign in
    // that place. A moveTo of (-1,-1) means the form is left where start-up put it.
    void closeWritesTheCurrentPositionAndEnds_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<QPoint>("moveTo");
        QTest::addColumn<QString>("expectedX");
        QTest::addColumn<QString>("expectedY");
        // "120.0" reads as 120 but is not what the close writes, so an unchanged position shows the write.
        const QByteArray stored("maximiseFormX=120.0\nmaximiseFormY=80.0\n");
        QTest::newRow("an unchanged position is written again")
            << stored << "call" << QPoint(-1, -1) << " 120"
            << " 80";
        QTest::newRow("a moved position is written") << stored << "call" << QPoint(250, 40) << " 250"
                                                     << " 40";
        QTest::newRow("a negative left edge is written with its minus sign")
            << stored << "call" << QPoint(-20, 300) << "-20"
            << " 300";
        // On a faked 1920x1080 screen, a stored top of -20 is brought onto the screen at start-up,
        // so the close writes " 0" rather than the file's value.
        QTest::newRow("Close Widget in the menu writes the top edge that start-up brought onto the screen")
            << QByteArray("maximiseFormX=300\nmaximiseFormY=-20\n") << "menu" << QPoint(-1, -1) << " 300"
            << " 0";
    }
    void closeWritesTheCurrentPositionAndEnds() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, closedBy);
        QFETCH(QPoint, moveTo);
        QFETCH(QString, expectedX);
        QFETCH(QString, expectedY);
        QVERIFY(writeSettingsLines("firstTimeRun=false\n" + stored));
        fakeScreen(1920, 1080);
        startProgramInProcess();
        if (moveTo != QPoint(-1, -1)) planetForm()->moveTo(moveTo.x(), moveTo.y());
        const QPointer<rt::WidgetForm> form = planetForm();

        if (closedBy == QLatin1String("menu"))
            menu().quitItem->trigger();
        else
            closeWidget();

        // Ending drops the program and its window at once. The form is hidden but is only deleted
        // when the deferred deletes run.
        QVERIFY(programEnded());
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")), std::optional<QString>(expectedX));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")), std::optional<QString>(expectedY));
        QVERIFY(!planetWindow());
        QVERIFY(!runningProgram());
        QVERIFY(form && !form->isVisible());
        runDeferredDeletes();
        QVERIFY(!form);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // The ender lambda captures nothing, so it reports through a static flag, which is reset first
    // because it outlives each run. Only the globals and settings file exist, with no window.
    // Close still writes the stored " 55" and " 66" unchanged and ends, but shows exactly one
    // error box.
    void closeWithoutAWindowWritesThePreviousPositionAndStillEnds() {
        static bool ended;
        ended = false;
        setProgramEnder([] { ended = true; });
        initialiseGlobalVars();
        findOrCreateSettingsFile();
        setSetting(Key::planetLeft, QStringLiteral(" 55"), ChangeOrigin::Program);
        setSetting(Key::planetTop, QStringLiteral(" 66"), ChangeOrigin::Program);

        closeWidget();

        QVERIFY(ended);
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormX")),
                 std::optional<QString>(QStringLiteral(" 55")));
        QCOMPARE(rawStoredSetting(QStringLiteral("maximiseFormY")),
                 std::optional<QString>(QStringLiteral(" 66")));
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        QVERIFY(dialogs::shownBoxes().first().text.startsWith(QStringLiteral("Error 91 (")));
        QVERIFY(dialogs::shownBoxes().first().text.endsWith(
            QStringLiteral(") in procedure Form_Unload of Module Module1")));
    }
};

// Builds the application and runs each private slot of ReloadShutdownTest as a test.
QTEST_MAIN(ReloadShutdownTest)
#include "reload_shutdown_test.moc"
