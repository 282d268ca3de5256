// The planet window's double-click (run the command, or open the file after Shift) and its keys
// (Shift and Ctrl arm the double-click, F5 reloads), with a shell stand-in that records requests.
#include <QPointer>
#include <QTest>
#include <memory>
#include <optional>

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/runtime/widget_form.h"
#include "platform/shell.h"
#include "settings/setting_values.h"
#include "support/program_suite.h"
#include "support/recording_stand_ins.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// Sets an environment variable for one test (nothing: unset) and puts the old state back.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Puts back the old value, or unsets the variable again if it was not set before.
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is deleted so that no copy can restore the variable a second time.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// A row with this text leaves the variable unset; any other text, including an empty one, sets it
// to that text.
constexpr char kUnset[] = "<unset>";

std::optional<QByteArray> envValue(const QString &text) {
    if (text == QLatin1String(kUnset)) return std::nullopt;
    return text.toLocal8Bit();
}

// A key press as the form hands it on: the key, and the modifiers held (the key itself among them when
// it is a modifier).
struct KeyPress {
    Qt::Key key;
    // For a modifier key, the held modifiers already include the key's own flag, the way the form
    // hands the press on.
    Qt::KeyboardModifiers modifiers;
};

// The planet window without a program around it, on the settings of the test.
struct LoneWindow {
    // Members are built in the order they are declared, so the state, screen and compositing watch
    // exist before the window is built from them.
    WidgetState state{settings()};
    const platform::ScreenMeasure screen;
    platform::CompositingWatch compositing;
    PlanetWindow window{state, settings(), screen, compositing, [] { return false; }};
};

}  // namespace

// Declared so that QList<KeyPress> can be the type of a QTest data column.
Q_DECLARE_METATYPE(QList<KeyPress>)

class PlanetWindowClickKeysTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        setUpTest();
        // Settings are cleared after setUpTest, so each row starts from empty settings.
        settings().clear();
    }

    void doubleClickRunsTheCommandOrOpensTheFile_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("openFile");
        QTest::addColumn<bool>("shiftArmed");
        QTest::addColumn<QString>("userProfile");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("systemRoot");
        QTest::addColumn<QStringList>("expectedRuns");
        QTest::addColumn<QStringList>("expectedOpens");
        QTest::addColumn<bool>("shiftAfter");
        // Columns: command setting, Shift file setting, whether Shift is armed, the USERPROFILE,
        // HOME and SYSTEMROOT values (kUnset leaves one unset), expected runs, expected opens, and
        // whether Shift is still armed afterwards.
        QTest::newRow("a command of blanks only does nothing")
            << "   "
            << "/docs/notes.txt" << false << kUnset << "/home/pat" << kUnset << QStringList{} << QStringList{}
            << false;
        QTest::newRow("a command of blanks only does nothing with Shift armed either, which stays armed")
            << "   "
            << "/docs/notes.txt" << true << kUnset << "/home/pat" << kUnset << QStringList{} << QStringList{}
            << true;
        QTest::newRow("an empty command does nothing") << ""
                                                       << "/docs/notes.txt" << true << kUnset << "/home/pat"
                                                       << kUnset << QStringList{} << QStringList{} << true;
        QTest::newRow("without Shift the whole command is run as one file")
            << "/usr/bin/xclock -digital -update 1"
            << "/docs/notes.txt" << false << kUnset << "/home/pat" << kUnset
            << QStringList{"/usr/bin/xclock -digital -update 1"} << QStringList{} << false;
        QTest::newRow("the lower-case profile marker is replaced everywhere it occurs")
            << "%userprofile%/bin/tool %userprofile%/cfg"
            << "" << false << "/users/pat"
            << "/home/pat" << kUnset << QStringList{"/users/pat/bin/tool /users/pat/cfg"} << QStringList{}
            << false;
        QTest::newRow("without USERPROFILE the profile marker is the home folder")
            << "%userprofile%/bin/tool"
            << "" << false << kUnset << "/home/pat" << kUnset << QStringList{"/home/pat/bin/tool"}
            << QStringList{} << false;
        // Only the lower-case markers are expanded; the capitalised form is passed on as written.
        QTest::newRow("the profile marker in capitals is run unexpanded")
            << "%USERPROFILE%/bin/tool"
            << "" << false << "/users/pat"
            << "/home/pat" << kUnset << QStringList{"%USERPROFILE%/bin/tool"} << QStringList{} << false;
        QTest::newRow("the lower-case system root marker is replaced")
            << "%systemroot%/system32/calc.exe"
            << "" << false << kUnset << "/home/pat"
            << "C:/Windows" << QStringList{"C:/Windows/system32/calc.exe"} << QStringList{} << false;
        QTest::newRow("both markers in one command are replaced")
            << "%systemroot%/notepad %userprofile%/a.txt"
            << "" << false << "/users/pat"
            << "/home/pat"
            << "C:/Windows" << QStringList{"C:/Windows/notepad /users/pat/a.txt"} << QStringList{} << false;
        QTest::newRow("other variables are left as they are")
            << "%appdata%/tool"
            << "" << false << "/users/pat"
            << "/home/pat"
            << "C:/Windows" << QStringList{"%appdata%/tool"} << QStringList{} << false;
        // With Shift armed, the file setting is opened exactly as written, not expanded, and the
        // press uses up the arming.
        QTest::newRow("with Shift armed the file is opened unexpanded and Shift is disarmed")
            << "%userprofile%/bin/tool"
            << "%userprofile%/notes.txt" << true << "/users/pat"
            << "/home/pat" << kUnset << QStringList{} << QStringList{"%userprofile%/notes.txt"} << false;
    }
    void doubleClickRunsTheCommandOrOpensTheFile() {
        QFETCH(QString, command);
        QFETCH(QString, openFile);
        QFETCH(bool, shiftArmed);
        QFETCH(QString, userProfile);
        QFETCH(QString, home);
        QFETCH(QString, systemRoot);
        QFETCH(QStringList, expectedRuns);
        QFETCH(QStringList, expectedOpens);
        QFETCH(bool, shiftAfter);
        // The environment is set before the window is built and restored when the three guards go
        // out of scope, in reverse order.
        const ScopedEnv profileEnv("USERPROFILE", envValue(userProfile));
        const ScopedEnv homeEnv("HOME", envValue(home));
        const ScopedEnv rootEnv("SYSTEMROOT", envValue(systemRoot));
        setSetting(Key::doubleClickCommand, command, ChangeOrigin::Program);
        setSetting(Key::shiftDoubleClickFile, openFile, ChangeOrigin::Program);
        LoneWindow lone;
        PlanetWindow &owner = lone.window;
        // Shift is armed directly on the held keys, without going through a key press.
        owner.heldKeys().shiftPressed = shiftArmed;

        owner.onDoubleClick();

        QCOMPARE(m_desktop.shell.ran(), expectedRuns);
        QCOMPARE(m_desktop.shell.opened(), expectedOpens);
        for (const QString &dir : m_desktop.shell.workingDirs()) QCOMPARE(dir, programFolder());
        QCOMPARE(owner.heldKeys().shiftPressed, shiftAfter);
        // Expanding markers must leave the stored command setting as it was.
        QCOMPARE(setting(Key::doubleClickCommand), command);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void keysArmTheNextDoubleClick_data() {
        QTest::addColumn<QList<KeyPress>>("keys");
        QTest::addColumn<bool>("expectedShift");
        QTest::addColumn<bool>("expectedCtrl");
        QTest::addColumn<QString>("doubleClickDoes");
        // Ctrl arms Shift as well, so a double-click after Ctrl alone opens the file.
        QTest::newRow("Ctrl alone arms Shift as well as Ctrl, so the double-click opens the file")
            << QList<KeyPress>{{Qt::Key_Control, Qt::ControlModifier}} << true << true << "open";
        QTest::newRow("Shift alone arms Shift")
            << QList<KeyPress>{{Qt::Key_Shift, Qt::ShiftModifier}} << true << false << "open";
        // A key with no modifiers held disarms both, which is why the double-click then runs the
        // command.
        QTest::newRow("Shift then A without modifiers disarms, so the double-click runs the command")
            << QList<KeyPress>{{Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_A, Qt::NoModifier}} << false
            << false << "run";
        QTest::newRow("A with Alt held arms Shift")
            << QList<KeyPress>{{Qt::Key_A, Qt::AltModifier}} << true << false << "open";
        QTest::newRow("a plain key arms nothing")
            << QList<KeyPress>{{Qt::Key_A, Qt::NoModifier}} << false << false << "run";
        QTest::newRow("Ctrl twice leaves both armed")
            << QList<KeyPress>{{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Control, Qt::ControlModifier}}
            << true << true << "open";
        // Shift after Ctrl clears the Ctrl flag but keeps Shift armed.
        QTest::newRow("Ctrl then Shift leaves only Shift armed")
            << QList<KeyPress>{{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}}
            << true << false << "open";
        QTest::newRow("no key at all runs the command") << QList<KeyPress>{} << false << false << "run";
    }
    void keysArmTheNextDoubleClick() {
        QFETCH(QList<KeyPress>, keys);
        QFETCH(bool, expectedShift);
        QFETCH(bool, expectedCtrl);
        QFETCH(QString, doubleClickDoes);
        setSetting(Key::doubleClickCommand, QStringLiteral("/usr/bin/xclock"), ChangeOrigin::Program);
        setSetting(Key::shiftDoubleClickFile, QStringLiteral("/docs/notes.txt"), ChangeOrigin::Program);
        LoneWindow lone;
        PlanetWindow &owner = lone.window;

        // Keys go straight to onKeyDown in order, without a form or real events.
        for (const KeyPress &key : keys) owner.onKeyDown(key.key, key.modifiers);

        QCOMPARE(owner.heldKeys().shiftPressed, expectedShift);
        QCOMPARE(owner.heldKeys().ctrlPressed, expectedCtrl);
        owner.onDoubleClick();
        // Exactly one of the two shell requests is expected, never both.
        if (doubleClickDoes == QLatin1String("open")) {
            QCOMPARE(m_desktop.shell.opened(), QStringList{"/docs/notes.txt"});
            QVERIFY(m_desktop.shell.ran().isEmpty());
        } else {
            QCOMPARE(m_desktop.shell.ran(), QStringList{"/usr/bin/xclock"});
            QVERIFY(m_desktop.shell.opened().isEmpty());
        }
    }

    void secondDoubleClickAfterShiftRunsTheCommand() {
        setSetting(Key::doubleClickCommand, QStringLiteral("/usr/bin/xclock"), ChangeOrigin::Program);
        setSetting(Key::shiftDoubleClickFile, QStringLiteral("/docs/notes.txt"), ChangeOrigin::Program);
        LoneWindow lone;
        PlanetWindow &owner = lone.window;
        // handleKeyPress arms Shift on the held keys directly. The first double-click opens the
        // file and disarms Shift, so the second one runs the command.
        handleKeyPress(owner.heldKeys(), Qt::Key_Shift, Qt::ShiftModifier);

        owner.onDoubleClick();
        owner.onDoubleClick();

        QCOMPARE(m_desktop.shell.opened(), QStringList{"/docs/notes.txt"});
        QCOMPARE(m_desktop.shell.ran(), QStringList{"/usr/bin/xclock"});
    }

    void realKeyPressesReachTheKeyHandler() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\n"));
        startProgramInProcess();
        rt::WidgetForm *form = planetForm();
        const HeldKeys &held = planetWindow()->heldKeys();

        // keyClick sends both a press and a release; Ctrl and Shift are expected to stay armed
        // after the release.
        QTest::keyClick(form, Qt::Key_Control);
        QVERIFY(held.ctrlPressed);
        QVERIFY(held.shiftPressed);

        // A plain A through the real form clears both flags, as in the direct-call rows.
        QTest::keyClick(form, Qt::Key_A);
        QVERIFY(!held.ctrlPressed);
        QVERIFY(!held.shiftPressed);

        QTest::keyClick(form, Qt::Key_Shift);
        QVERIFY(!held.ctrlPressed);
        QVERIFY(held.shiftPressed);
    }

    void realDoubleClickOnThePlanetRunsTheCommand() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\ndblClickCommand=/usr/bin/xclock\n"));
        startProgramInProcess();

        QTest::mouseDClick(planetForm(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 90));

        QCOMPARE(m_desktop.shell.ran(), QStringList{"/usr/bin/xclock"});
    }

    void f5ReloadsTheWidget_data() {
        // The modifiers are kept as an int column and turned back into flags when the key is sent.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5 alone reloads") << int(Qt::NoModifier);
        QTest::newRow("F5 with Shift held reloads too") << int(Qt::ShiftModifier);
    }
    void f5ReloadsTheWidget() {
        QFETCH(int, modifiers);
        QVERIFY(writeSettingsLines("firstTimeRun=false\n"));
        startProgramInProcess();
        // A QPointer becomes null once the old window is deleted, which is what the test checks
        // after F5.
        const QPointer<PlanetWindow> before = planetWindow();

        before->onKeyDown(Qt::Key_F5, Qt::KeyboardModifiers(modifiers));

        QVERIFY(planetWindow());
        QVERIFY(planetWindow() != before.data());
        QVERIFY(planetForm()->isVisible());
        // The old window is expected to be removed through deferred deletion, so posted deletions
        // are run before checking that the pointer is null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before);
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void otherFunctionKeysDoNotReload() {
        QVERIFY(writeSettingsLines("firstTimeRun=false\n"));
        startProgramInProcess();
        PlanetWindow *before = planetWindow();

        before->onKeyDown(Qt::Key_F4, Qt::NoModifier);
        before->onKeyDown(Qt::Key_F6, Qt::NoModifier);

        // F4 and F6 must leave the same window in place.
        QCOMPARE(planetWindow(), before);
    }
};

QTEST_MAIN(PlanetWindowClickKeysTest)
#include "planet_window_click_keys_test.moc"
