// The right-click menu as the user sees it: items in order with their captions, separators, blank
// rows and the submenu, and the check marks the settings give them (the hide item's caption is with the
// other settings applied at start, in placement_settings_test).
#include <QAction>
#include <QMenu>
#include <QTest>

#include "app/placement.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Kinds of menu row; kindName turns each into the same word describe gives for an action, so the
// expected and actual kinds compare as plain strings.
enum class Row { Item, Separator, Blank, Submenu };

// Only the Windows build names Windows' file browser and its help format.
#ifdef Q_OS_WIN
constexpr const char *kAppFolderCaption = "Reveal Widget in Windows Explorer";
constexpr const char *kHelpFileCaption = "Open Help CHM";
#else
constexpr const char *kAppFolderCaption = "Reveal Widget in File Manager";
constexpr const char *kHelpFileCaption = "Open Help File";
#endif

// Classifies in a fixed order: separator first, then any action that owns a submenu, then empty
// text as blank and anything else as item; a separator without text is therefore never counted as
// blank.
QString describe(const QAction *action) {
    if (action->isSeparator()) return QStringLiteral("separator");
    if (action->menu()) return QStringLiteral("submenu");
    return action->text().isEmpty() ? QStringLiteral("blank") : QStringLiteral("item");
}

// The words here must match describe exactly, or every row of that kind fails.
QString kindName(Row row) {
    switch (row) {
        case Row::Item:
            return QStringLiteral("item");
        case Row::Separator:
            return QStringLiteral("separator");
        case Row::Blank:
            return QStringLiteral("blank");
        case Row::Submenu:
            return QStringLiteral("submenu");
    }
    // Reached only for a value outside the enum; the empty string matches no describe result.
    return {};
}

// The online item's own submenu, which is null if that item has none; the submenu test checks this
// before using it.
QMenu *onlineSubmenu() {
    return menu().onlineItem->menu();
}

// Turns the rows into data rows whose position counts from 0 while their label counts from 1: the
// third entry becomes "row 3 is mnuProgramPreferences" with position 2. Captions are read as UTF-8
// and names as Latin-1.
void addRows(const QList<std::tuple<const char *, const char *, Row>> &rows) {
    int position = 0;
    for (const auto &[name, caption, kind] : rows) {
        const QString label = QStringLiteral("row %1 is %2").arg(position + 1).arg(QString::fromLatin1(name));
        QTest::newRow(qPrintable(label))
            << position << QString::fromLatin1(name) << QString::fromUtf8(caption) << kindName(kind);
        ++position;
    }
}

}  // namespace

// Every test has a run of its own, so that what one test sets cannot decide another's result.
class MenuStructureTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test: a fresh setUp and start with debug on and "/opt/editor" as the
    // editor, which is why the row list expects the caption "Edit Widget using /opt/editor" and a
    // visible edit item.
    void init() {
        setUpTest();
        startWith({{"debug", "1"}, {"defaultEditor", "/opt/editor"}});
    }

    // Nineteen rows in menu order; separators and blank rows have names of their own, and a blank
    // row is an action with empty text, not a separator.
    void theMainMenuListsItsRowsInOrder_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("kind");
        addRows({
            {"mnuAbout", "About Veyra Cairo widget", Row::Item},
            {"mnuBlank5", "", Row::Separator},
            {"mnuProgramPreferences", "Widget Preferences", Row::Item},
            {"mnublank1", "", Row::Separator},
            {"mnuCoffee", "Donate a coffee with KoFi", Row::Item},
            {"blank7", "", Row::Blank},
            {"mnuHelpSplash", "Veyra One-Page Help", Row::Item},
            {"mnuOnline", "Online Help and other options", Row::Submenu},
            {"blank2", "", Row::Blank},
            {"mnuAppFolder", kAppFolderCaption, Row::Item},
            {"blank4", "", Row::Blank},
            {"menuRestart", "Reload Widget (F5)", Row::Item},
            {"mnuEditWidget", "Edit Widget using /opt/editor", Row::Item},
            {"mnuSwitchOff", "Switch off my functions", Row::Item},
            {"mnuTurnFunctionsOn", "Turn all functions ON", Row::Item},
            {"mnuseparator1", "", Row::Separator},
            {"mnuLockWidget", "Lock Widget", Row::Item},
            {"mnuHideWidget", "Hide Widget for 1 min.", Row::Item},
            {"mnuQuit", "Close Widget", Row::Item},
        });
    }
    void theMainMenuListsItsRowsInOrder() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, kind);
        const QList<QAction *> rows = menu().menu()->actions();
        // Checks the index first, so that a shorter menu fails cleanly instead of reading past the
        // list.
        QVERIFY(position < rows.size());
        const QAction *row = rows.at(position);
        QCOMPARE(row->objectName(), name);
        QCOMPARE(describe(row), kind);
        // Separators are checked by name and kind only, since their captions are not compared.
        if (!row->isSeparator()) QCOMPARE(row->text(), caption);
        QVERIFY(row->isVisible());
    }

    // Five submenu entries, all plain items; the help caption depends on the platform the build
    // targets.
    void theSubmenuListsItsItemsInOrder_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("kind");
        addRows({
            {"mnuWidgets", "See the other widgets", Row::Item},
            {"mnuLatest", "Download Latest Version from Github", Row::Item},
            {"mnuSupport", "Contact Support", Row::Item},
            {"mnuFacebook", "Chat about the widget on Facebook", Row::Item},
            {"mnuHelpHTM", kHelpFileCaption, Row::Item},
        });
    }
    void theSubmenuListsItsItemsInOrder() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, kind);
        QVERIFY(onlineSubmenu());
        const QList<QAction *> rows = onlineSubmenu()->actions();
        QVERIFY(position < rows.size());
        QCOMPARE(rows.at(position)->objectName(), name);
        QCOMPARE(rows.at(position)->text(), caption);
        QCOMPARE(describe(rows.at(position)), kind);
        QVERIFY(rows.at(position)->isEnabled());
    }

    // The counts pin both menus to the rows listed above, so an extra row fails here even when
    // every listed row matches.
    void theMenusHoldNothingElse() {
        QCOMPARE(menu().menu()->actions().size(), 19);
        QCOMPARE(onlineSubmenu()->actions().size(), 5);
        QCOMPARE(menu().menu()->objectName(), QStringLiteral("mnuMainMenu"));
    }

    // Takes a snapshot of the settings file, then triggers each blank row; none may show a box,
    // end the program, hide the widget's form or change the file by a single byte.
    void everyRowIsEnabledAndBlankRowsDoNothing() {
        const QByteArray settingsBefore = readFile(settingsFilePath());
        for (QAction *row : menu().menu()->actions()) {
            if (row->isSeparator()) continue;
            QVERIFY2(row->isEnabled(), qPrintable(row->objectName()));
            // Rows with a caption only have to be enabled; they are not triggered, because they
            // have effects of their own.
            if (!row->text().isEmpty()) continue;
            QVERIFY2(row->isVisible(), qPrintable(row->objectName()));
            row->trigger();
        }
        QVERIFY(shownTexts().isEmpty());
        QVERIFY(!programEnded());
        QVERIFY(planetForm() && planetForm()->isVisible());
        QCOMPARE(readFile(settingsFilePath()), settingsBefore);
    }

    // Collects the checkable rows in menu order: exactly the two functions items and the lock
    // item, in that order.
    void onlyTheFunctionsAndLockItemsCarryCheckMarks() {
        QStringList checkable;
        for (const QAction *row : menu().menu()->actions())
            if (row->isCheckable()) checkable.append(row->objectName());
        QCOMPARE(checkable, (QStringList{QStringLiteral("mnuSwitchOff"), QStringLiteral("mnuTurnFunctionsOn"),
                                         QStringLiteral("mnuLockWidget")}));
    }

    // Rows give the functions flag, the lock value and the three check marks expected; functions
    // count as on only for "1" or empty, and the lock is checked for any value except "0" or
    // empty, e.g. "2".
    void theSettingsSetTheCheckMarks_data() {
        QTest::addColumn<QString>("gaugeFunctions");
        QTest::addColumn<QString>("preventDragging");
        QTest::addColumn<bool>("switchedOff");
        QTest::addColumn<bool>("functionsOn");
        QTest::addColumn<bool>("locked");
        QTest::newRow("functions on and free to drag") << "1"
                                                       << "0" << false << true << false;
        QTest::newRow("functions off and locked") << "0"
                                                  << "1" << true << false << true;
        QTest::newRow("an empty functions flag takes its default, on") << ""
                                                                       << "0" << false << true << false;
        QTest::newRow("any other functions flag counts as off") << "yes"
                                                                << "0" << true << false << false;
        QTest::newRow("any lock value but 0 checks the lock") << "1"
                                                              << "2" << false << true << true;
        QTest::newRow("an empty lock value takes its default, free") << "1"
                                                                     << "" << false << true << false;
    }
    void theSettingsSetTheCheckMarks() {
        QFETCH(QString, gaugeFunctions);
        QFETCH(QString, preventDragging);
        QFETCH(bool, switchedOff);
        QFETCH(bool, functionsOn);
        QFETCH(bool, locked);
        // Both values are set live, then the main controls are applied again so that the check
        // marks are worked out afresh from them.
        setSetting(Key::allFunctionsOn, gaugeFunctions, ChangeOrigin::Program);
        setSetting(Key::preventDragging, preventDragging, ChangeOrigin::Program);
        adjustMainControls(requireProgram());
        QCOMPARE(menu().switchOffItem->isChecked(), switchedOff);
        QCOMPARE(menu().functionsOnItem->isChecked(), functionsOn);
        QCOMPARE(menu().lockItem->isChecked(), locked);
    }

    // A separate ContextMenu, built on its own state and screen measure and never passed through
    // adjustMainControls, keeps its design captions, a hidden edit item and no check marks.
    void aNewMenuHasItsDesignCaptionsUntilTheSettingsAreApplied() {
        WidgetState state(settings());
        const platform::ScreenMeasure screen;
        ContextMenu fresh(state, settings(), screen);
        QCOMPARE(fresh.hideItem->text(), QStringLiteral("Hide Widget"));
        QCOMPARE(fresh.editWidgetItem->text(), QStringLiteral("Edit Widget using..."));
        QVERIFY(!fresh.editWidgetItem->isVisible());
        QVERIFY(!fresh.switchOffItem->isChecked());
        QVERIFY(!fresh.lockItem->isChecked());
    }
};

QTEST_MAIN(MenuStructureTest)
#include "menu_structure_test.moc"
