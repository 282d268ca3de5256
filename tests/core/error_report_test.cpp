// The one way the program reports an unexpected failure: the text of the message, the box it is shown
// in, the fallback a trapped procedure returns, and a failure repeating on every timer tick shown once.
#include "core/error_report.h"

#include <QTest>
#include <new>
#include <stdexcept>

#include "core/shown_errors.h"
#include "platform/dialogs.h"
#include "support/test_support.h"

using namespace veyra;
using veyra::test::shownTexts;

// Registers Procedure with Qt's metatype system so it can be a column type in the data rows below
// and read back with QFETCH.
Q_DECLARE_METATYPE(veyra::Procedure)

class ErrorReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole program. Failures are sent to message boxes. Because the boxes are
    // non-interactive, no box waits for a person, and the tests read what was shown through
    // dialogs::shownBoxes.
    void initTestCase() {
        dialogs::showErrorsAsMessageBoxes();
        dialogs::setNonInteractive(true);
    }
    // Runs before every test function and every data row. It empties the recorded boxes and
    // forgets which repeating errors were already shown, so box counts and once-only suppression
    // start from nothing each time.
    void init() {
        dialogs::clearShownBoxes();
        forgetShownRepeatingErrors();
    }

    // Each row pairs an error number, a description and a Procedure with the exact text that
    // errorMessageText must build from them.
    void messageNamesNumberDescriptionProcedureAndHolder_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Procedure>("where");
        QTest::addColumn<QString>("expected");
        // The holder's kind at the end of the text (Module, Form or Class Module) and its name
        // come from the Procedure value alone, not from the number or the description.
        QTest::newRow("a failure in a standard module names the Module")
            << 53 << "File not found" << procedures::modMain::readSettingsFile
            << "Error 53 (File not found) in procedure readSettingsFile of Module modMain";
        QTest::newRow("a failure in a form names the Form")
            << 91 << "Object variable not set" << procedures::menuForm::mnuLockWidget_Click
            << "Error 91 (Object variable not set) in procedure mnuLockWidget_Click of Form menuForm";
        QTest::newRow("a failure in a class names the Class Module")
            << 6 << "Overflow" << procedures::cwPlanet::W_MouseWheel
            << "Error 6 (Overflow) in procedure W_MouseWheel of Class Module cwPlanet";
        // The expected text keeps %1 and %3 unchanged, so the description is inserted as given and
        // is never treated as a format of its own.
        QTest::newRow("placeholders in a description are shown as they are")
            << 75 << "cannot create %1 or %3" << procedures::modMain::getToolSettingsFile
            << "Error 75 (cannot create %1 or %3) in procedure getToolSettingsFile of Module modMain";
        QTest::newRow("an empty description leaves empty brackets")
            << 5 << "" << procedures::Module1::Form_Unload
            << "Error 5 () in procedure Form_Unload of Module Module1";
    }
    void messageNamesNumberDescriptionProcedureAndHolder() {
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(Procedure, where);
        QFETCH(QString, expected);
        // errorMessageText only builds the text and shows nothing; reportError below shows a box
        // with this same text.
        QCOMPARE(errorMessageText(number, description, where), expected);
    }

    // errors::kFileNotFound appears as 53 in the expected text.
    void reportedFailureIsShownInAnOkBoxWithTheProgramTitle() {
        reportError(errors::kFileNotFound, QStringLiteral("File not found"),
                    procedures::modMain::addImagesToImageList);

        // This reportError call passes no repeating flag, and it produces exactly one box.
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        const dialogs::ShownBox &box = dialogs::shownBoxes().first();
        QCOMPARE(
            box.text,
            QStringLiteral("Error 53 (File not found) in procedure addImagesToImageList of Module modMain"));
        QCOMPARE(box.buttons, dialogs::Buttons::Ok);
        QCOMPARE(box.title, dialogs::programTitle());
    }

    void aRepeatingFailureIsShownOnceAndAnyOtherEveryTime_data() {
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<Procedure>("where");
        QTest::addColumn<bool>("repeating");
        QTest::addColumn<QStringList>("expected");
        // Three identical repeating reports leave a single text, so a repeat is recognised by its
        // message text.
        QTest::newRow("a failure repeating on every tick is shown once")
            << QStringList{"tick failure", "tick failure", "tick failure"}
            << procedures::frmTimer::settingsTimer_Timer << true
            << QStringList{"Error 91 (tick failure) in procedure settingsTimer_Timer of Form frmTimer"};
        // The first message is the one of the row above: each test starts with nothing shown.
        QTest::newRow("different repeating failures are each shown")
            << QStringList{"tick failure", "second", "tick failure"}
            << procedures::frmTimer::settingsTimer_Timer << true
            << QStringList{"Error 91 (tick failure) in procedure settingsTimer_Timer of Form frmTimer",
                           "Error 91 (second) in procedure settingsTimer_Timer of Form frmTimer"};
        // With repeating false the same text is shown twice; suppression applies only to reports
        // marked as repeating.
        QTest::newRow("a failure outside a tick is shown every time")
            << QStringList{"again", "again"} << procedures::planetPrefs::btnSave_Click << false
            << QStringList{"Error 91 (again) in procedure btnSave_Click of Form planetPrefs",
                           "Error 91 (again) in procedure btnSave_Click of Form planetPrefs"};
    }
    void aRepeatingFailureIsShownOnceAndAnyOtherEveryTime() {
        QFETCH(QStringList, descriptions);
        QFETCH(Procedure, where);
        QFETCH(bool, repeating);
        QFETCH(QStringList, expected);

        // errors::kObjectNotSet appears as 91 in every expected text.
        for (const QString &description : descriptions)
            reportError(errors::kObjectNotSet, description, where, repeating);

        // shownTexts lists the texts of the recorded boxes in the order they were shown.
        QCOMPARE(shownTexts(), expected);
    }

    // kind picks which throw the callable in the test below performs. Kinds 0, 1, 2 and 4 have
    // their own cases, and kind 3 falls to the default branch.
    void trappedProcedureShowsTheFailureAndReturnsItsFallback_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a program error keeps its number and description")
            << 0 << "Error 6 (Overflow) in procedure fMulDiv of Module Module1";
        QTest::newRow("running out of memory is error 7")
            << 1 << "Error 7 (Out of memory) in procedure fMulDiv of Module Module1";
        QTest::newRow("any other exception is error 5 with its own text")
            << 2 << "Error 5 (bad thing) in procedure fMulDiv of Module Module1";
        // Kind 3 throws the int 42, which is not an exception object. The message then uses the
        // fixed text "Unknown failure", not the value.
        QTest::newRow("a thrown non-exception is error 5 too")
            << 3 << "Error 5 (Unknown failure) in procedure fMulDiv of Module Module1";
        QTest::newRow("a missing object is error 91 with the text users know")
            << 4
            << "Error 91 (Object variable or With block variable not set) in procedure fMulDiv of Module "
               "Module1";
    }
    void trappedProcedureShowsTheFailureAndReturnsItsFallback() {
        QFETCH(int, kind);
        QFETCH(QString, expected);

        // trapped runs the callable under the procedure's name. When the callable throws, trapped
        // shows one box and returns the fallback -1.
        const int result = trapped(
            procedures::Module1::fMulDiv,
            [kind]() -> int {
                switch (kind) {
                    case 0:
                        throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
                    case 1:
                        throw std::bad_alloc();
                    case 2:
                        throw std::runtime_error("bad thing");
                    case 4:
                        // No break follows this call. If throwObjectNotSet returned, control would
                        // reach the default branch, the text would read error 5, and the row would
                        // fail.
                        throwObjectNotSet();
                    default:
                        throw 42;
                }
            },
            -1);

        QCOMPARE(result, -1);
        QCOMPARE(shownTexts(), QStringList{expected});
    }

    // When nothing is thrown, trapped returns the callable's own result, 12, and never uses the
    // fallback.
    void trappedProcedureThatSucceedsShowsNothing() {
        QCOMPARE(trapped(
                     procedures::Module1::fMulDiv, [] { return 12; }, -1),
                 12);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    // Each VEYRA_STEP runs its statements as one step of the named procedure. A throw inside a
    // step is reported, and control continues after that step instead of leaving the test.
    void stepsOfACarryOnProcedureEachRunAfterAFailure() {
        QStringList ran;
        // The append runs before the throw, so "unload" is recorded even though this step fails.
        VEYRA_STEP(procedures::Module1::reloadWidget, ran << "unload";
                   throw ProgramError(errors::kObjectNotSet, QStringLiteral("gone")));
        VEYRA_STEP(procedures::Module1::reloadWidget, ran << "start");

        // Both steps ran, so the failure of the first step did not skip the second.
        QCOMPARE(ran, (QStringList{"unload", "start"}));
        // Only the failing step produced a box; the step that succeeded showed nothing.
        QCOMPARE(shownTexts(), QStringList{"Error 91 (gone) in procedure reloadWidget of Module Module1"});
    }
};

// QTEST_MAIN constructs an application object before running the tests, unlike the appless main of
// the conversion tests.
QTEST_MAIN(ErrorReportTest)
#include "error_report_test.moc"
