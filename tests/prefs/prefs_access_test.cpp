// The preferences window as a new user meets it: where a right press opens the popup, what the tab
// captions and the scroll-bar cover do under the pointer, the editor hint, the font dialog, the Help
// button's failure message, the window by keyboard alone and for a screen reader, and the wording on
// this system.
#include <QAccessible>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>

#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/font_dialog.h"
#include "platform/help_viewer.h"
#include "platform/shell.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// A desktop whose shell fails outright, as a broken desktop session would.
class FailingShell final : public platform::Shell {
public:
    // Both entry points throw ProgramError with kFileNotFound instead of returning false, so the
    // Help button takes the program's error-report path.
    bool open(const QString &, const QString &) override {
        throw ProgramError(errors::kFileNotFound, QStringLiteral("File not found"));
    }
    bool run(const QString &, const QString &) override {
        throw ProgramError(errors::kFileNotFound, QStringLiteral("File not found"));
    }
};

// Tab names in table order; the keyboard test builds its expected walk from this order.
QStringList tabNames() {
    QStringList names;
    for (const prefs::Tab &tab : prefs::tabs()) names.append(QString::fromLatin1(tab.name));
    return names;
}

// The name must be one in the tab table, because findTab's result is dereferenced without a check.
QWidget *tabFrame(const QString &name) {
    return prefsWindow()->control(prefs::findTab(name)->frame);
}

// Matches the whole label text exactly. If nothing matches, qFatal ends the run with the caption
// in its message; the return after it only satisfies the compiler.
QWidget *labelCaptioned(const QString &caption) {
    for (QLabel *label : prefsWindow()->findChildren<QLabel *>())
        if (label->text() == caption) return label;
    qFatal("no label reads %s", qPrintable(caption));
    return nullptr;
}

// The window open, active and with the keyboard, as a user who opened it from the menu has it.
void openActive() {
    openPrefs();
    // Key clicks go to the focus widget, so the keyboard tests need this window to be the active
    // one; qWaitForWindowActive waits for the window system to agree.
    prefsWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(prefsWindow()));
}

}  // namespace

class PrefsAccessTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // ---- The mouse ----

    void aTabCaptionTakesThePointerForItsTooltipButChoosesNothing() {
        // Tooltips are on so the caption has its text, and General is shown so that a click which
        // chose the Window tab would be seen as a change of shownTab.
        startWith({{"enableTooltips", "1"}, {"lastSelectedTab", "general"}});
        openPrefs();
        QWidget *caption = prefsControl(prefs::Ctl::lblWindow);
        QCOMPARE(caption->toolTip(), QStringLiteral("Opens the Window tab"));
        // A tooltip goes to the widget under the pointer: the caption, not the tab frame behind it.
        const QPoint centre = caption->mapTo(prefsWindow(), caption->rect().center());
        // childAt finds the topmost child at the point, so this proves the caption lies above the
        // tab frame where the pointer would rest.
        QCOMPARE(prefsWindow()->childAt(centre), caption);
        QTest::mouseClick(caption, Qt::LeftButton);
        QTest::mouseClick(caption, Qt::RightButton);
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("general"));
        QVERIFY(!prefsWindow()->popupMenu()->isVisible());
    }

    void aRightPressOpensThePopupOnlyOnTheBareFrames_data() {
        QTest::addColumn<prefs::Ctl>("target");
        QTest::addColumn<bool>("shows");
        QTest::newRow("a label in an inner frame opens nothing") << prefs::Ctl::lblFontsTab_2 << false;
        QTest::newRow("a check box opens nothing") << prefs::Ctl::chkGaugeFunctions << false;
        QTest::newRow("a button opens nothing") << prefs::Ctl::btnPrefsFont << false;
        QTest::newRow("the greyed Save button opens nothing") << prefs::Ctl::btnSave << false;
        QTest::newRow("the asterisk line opens nothing") << prefs::Ctl::lblAsterix << false;
        QTest::newRow("the Hiding frame inside the Window panel opens nothing")
            << prefs::Ctl::fraHiding << false;
        QTest::newRow("the editor frame inside the Development panel opens nothing")
            << prefs::Ctl::fraDefaultEditor << false;
        QTest::newRow("the About text opens it") << prefs::Ctl::txtAboutText << true;
        QTest::newRow("the bare inner frame still opens it") << prefs::Ctl::fraFontsInner << true;
    }
    void aRightPressOpensThePopupOnlyOnTheBareFrames() {
        QFETCH(prefs::Ctl, target);
        QFETCH(bool, shows);
        startWith({});
        openPrefs();
        // Save is greyed so the greyed-button row tests a disabled control. Every panel is shown
        // so that controls on tabs other than the current one can take the press.
        prefsControl(prefs::Ctl::btnSave)->setEnabled(false);
        for (const prefs::Tab &tab : prefs::tabs()) prefsWindow()->control(tab.panel)->show();
        QWidget *widget = prefsControl(target);
        // A QPlainTextEdit receives mouse presses on its viewport, so the press goes there instead
        // of to the outer widget.
        if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) widget = text->viewport();
        QTest::mousePress(widget, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(prefsWindow()->popupMenu()->isVisible(), shows);
        prefsWindow()->popupMenu()->hide();
    }

    void theEditorHintComesOnlyWithTheUsersDebugOff() {
        // Debug is off and no editor is stored, so the first checks show the state at load, before
        // any change to the Debug list.
        startWith({{"debug", "0"}, {"defaultEditor", ""}});
        auto *editor = prefsControl<QLineEdit>(prefs::Ctl::txtDefaultEditor);
        // At load the box shows what is stored, here nothing: no example that reads as a stored path.
        QVERIFY(editor->placeholderText().isEmpty());
        QVERIFY(editor->text().isEmpty());
        QVERIFY(!editor->isEnabled());
        setControl(prefs::Ctl::cmbDebug, QStringLiteral("1"));
        QVERIFY(editor->placeholderText().isEmpty());
        // Turning Debug on and off again is what brings the example in as a placeholder, while the
        // text itself stays empty.
        setControl(prefs::Ctl::cmbDebug, QStringLiteral("0"));
        QCOMPARE(editor->placeholderText(), QString::fromLatin1(prefs::kEditorExample));
        // The hint is no value: Save keeps the editor as it was.
        QCOMPARE(storedForm(prefs::Ctl::txtDefaultEditor), QString());
    }

    void theScrollBarCoverHidesWhenThePointerGoesStraightOntoIt() {
        // The About tab is chosen because the cover is visible only there.
        startWith({{"lastSelectedTab", "about"}});
        openPrefs();
        QWidget *cover = prefsControl(prefs::Ctl::fraScrollbarCover);
        QVERIFY(cover->isVisible());
        // The pointer comes from outside the text straight onto the cover, never touching the text.
        moveOver(cover, cover->rect().center());
        QVERIFY(!cover->isVisible());
    }

    // Each of the font dialog's choices is reached by its caption's key and named for a screen reader.
    void theFontDialogsChoicesHaveKeysAndNames() {
        // Built straight from a default QFont without starting the program; unique_ptr deletes the
        // dialog at the end.
        const std::unique_ptr<dialogs::FontDialog> dialog(dialogs::newFontDialog(QFont()));
        QStringList reached;
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->buddy()) continue;
            // A label with a buddy must carry an '&' access-key mark; its text is printed on
            // failure. Labels without a buddy are not checked.
            QVERIFY2(label->text().contains(QLatin1Char('&')), qPrintable(label->text()));
            reached.append(label->buddy()->accessibleName());
        }
        // Exactly three choices, collected in the order findChildren returns the labels.
        QCOMPARE(reached,
                 (QStringList{QStringLiteral("Font"), QStringLiteral("Font style"), QStringLiteral("Size")}));
    }

    void aFailureBehindHelpNamesTheHelpButtonOfThePreferences() {
        startWith({});
        openPrefs();
        FailingShell failing;
        platform::setShell(&failing);
        // Puts the suite's own shell back even when a check below fails, so later tests do not
        // inherit the throwing one.
        const auto restore = qScopeGuard([this] { platform::setShell(&m_desktop.shell); });
        platform::setCompiledHelpViewerQuery([] { return true; });
        // Clears earlier boxes so that last() can only be one raised by this click; QTRY_VERIFY
        // polls because the report may come only after the event loop runs.
        dialogs::clearShownBoxes();
        QTest::mouseClick(prefsControl(prefs::Ctl::btnHelp), Qt::LeftButton);
        QTRY_VERIFY(!dialogs::shownBoxes().isEmpty());
        const QString said = dialogs::shownBoxes().last().text;
        QVERIFY2(said.endsWith(QLatin1String("in procedure btnHelp_Click of Form planetPrefs")),
                 qPrintable(said));
    }

    void noControlStartsOutsideItsFrame() {
        startWith({});
        QStringList outside;
        for (const prefs::Control &row : prefs::controls()) {
            // Only rows placed inside a parent are checked. A negative x or y puts the control's
            // corner outside that parent.
            if (!row.id || !row.parent) continue;
            const QWidget *widget = prefsWindow()->control(*row.id);
            if (widget->x() < 0 || widget->y() < 0) outside.append(QLatin1String(row.name));
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(", ")));
        // The two the table puts a pixel outside: the Debug list off the panel's border, its caption whole.
        QCOMPARE(prefsControl(prefs::Ctl::cmbDebug)->y(), 0);
        QCOMPARE(labelCaptioned(QStringLiteral("DblClick Command :"))->x(), 0);
    }

    // A panel's caption and its border line lie above its contents: no control lies on them, in the
    // fonts a user starts with or picks for this window.
    void noControlLiesOnItsPanelsBorder_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("points");
        QTest::newRow("the stored font at first") << ""
                                                  << "";
        QTest::newRow("DejaVu Sans at 8 pt") << "DejaVu Sans"
                                             << "8";
        QTest::newRow("DejaVu Sans at 12 pt") << "DejaVu Sans"
                                              << "12";
    }
    void noControlLiesOnItsPanelsBorder() {
        QFETCH(QString, face);
        QFETCH(QString, points);
        // The empty row keeps whatever font is stored; the others set the window's font face and
        // size.
        if (face.isEmpty())
            startWith({});
        else
            startWith({{"prefsFont", face}, {"prefsFontSize", points}});
        QStringList onBorder;
        for (const prefs::Tab &tab : prefs::tabs()) {
            QWidget *panel = prefsWindow()->control(tab.panel);
            // Where the panel's contents begin, below its caption and border line.
            const int contentsTop = panel->contentsRect().top();
            for (const prefs::Control &row : prefs::controls()) {
                // Panels and frames are skipped, because they are the borders being checked
                // against.
                const bool frame = row.kind == prefs::Kind::Panel || row.kind == prefs::Kind::InnerFrame ||
                                   row.kind == prefs::Kind::Frame;
                if (!row.id || frame) continue;
                const QWidget *widget = prefsWindow()->control(*row.id);
                if (!panel->isAncestorOf(widget)) continue;
                // mapTo gives the control's top inside the panel through any frames between them.
                // For example, a label at y 10 in a frame at y 5 maps to 15, and with the contents
                // starting at 18 it is reported.
                const int top = widget->mapTo(panel, QPoint(0, 0)).y();
                if (top < contentsTop)
                    onBorder.append(QStringLiteral("%1 at %2, the contents from %3")
                                        .arg(QLatin1String(row.name))
                                        .arg(top)
                                        .arg(contentsTop));
            }
        }
        QVERIFY2(onBorder.isEmpty(), qPrintable(onBorder.join('\n')));
    }

    // ---- The keyboard ----

    void theTabKeysWalkThroughAllEightTabsAndRoundAgain_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("forwards");
        QTest::newRow("Ctrl+PageDown walks forwards")
            << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Tab walks forwards") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+PageUp walks backwards")
            << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Shift+Tab walks backwards")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    }
    void theTabKeysWalkThroughAllEightTabsAndRoundAgain() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, forwards);
        startWith({{"lastSelectedTab", "general"}});
        openActive();
        // From General: forwards Config … About and General again; backwards About … Config and General.
        QStringList expected = tabNames();
        if (forwards)
            expected.append(expected.takeFirst());
        else
            std::reverse(expected.begin(), expected.end());
        QStringList shown;
        for (int i = 0; i < 8; ++i) {
            // Falls back to the window when nothing has focus, so the key still reaches the
            // preferences window.
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : prefsWindow();
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            shown.append(prefsWindow()->shownTab());
        }
        QCOMPARE(shown, expected);
        QCOMPARE(shown.last(), QStringLiteral("general"));
        // Each key press stores the tab it chooses, so after a full round the stored value is back
        // at General.
        QCOMPARE(storedSetting("lastSelectedTab"), QStringLiteral("general"));
    }

    void theTabRowIsOneStopWhereArrowsMoveAndSpaceOrEnterChooses() {
        startWith({{"lastSelectedTab", "sounds"}});
        openActive();
        // Tab from the last control comes round to the tab row, at the tab that is shown.
        prefsControl(prefs::Ctl::btnCancel)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tabFrame(QStringLiteral("sounds")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // Arrows move only the focus: Position has it, yet Sounds is still the tab shown until
        // Space chooses Position and stores it.
        QCOMPARE(QApplication::focusWidget(), tabFrame(QStringLiteral("position")));
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("sounds"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("position"));
        QCOMPARE(storedSetting("lastSelectedTab"), QStringLiteral("position"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        // Two Lefts from Position pass Sounds and land on Fonts, which Enter then chooses.
        QCOMPARE(QApplication::focusWidget(), tabFrame(QStringLiteral("fonts")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(prefsWindow()->shownTab(), QStringLiteral("fonts"));
        // The next Tab leaves the row for the panel's first control, not for the next tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(), prefsControl(prefs::Ctl::txtPrefsFont));
        // Only the tab that is shown is a stop.
        int stops = 0;
        for (const prefs::Tab &tab : prefs::tabs())
            stops += prefsWindow()->control(tab.frame)->focusPolicy() & Qt::TabFocus ? 1 : 0;
        QCOMPARE(stops, 1);
    }

    // The focus shows where it is without a key pressed first: on the control that has it as the
    // window opens, and on the About text, which a Tab stop reaches though nothing in it can be changed.
    void theControlWithTheFocusShowsAMarkWithoutAKeyPressed_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("aboutText");
        QTest::newRow("the control that has the focus as the window opens") << "general" << false;
        QTest::newRow("the About text, reached by a Tab stop") << "about" << true;
    }
    void theControlWithTheFocusShowsAMarkWithoutAKeyPressed() {
        QFETCH(QString, tab);
        QFETCH(bool, aboutText);
        // A steady caret: a blinking one could be grabbed in its dark half.
        const int flashTime = QApplication::cursorFlashTime();
        // A flash time of 0 stops the caret blinking; the scope guard restores the user's value
        // even if a check fails.
        QApplication::setCursorFlashTime(0);
        const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
        startWith({{"lastSelectedTab", tab}});
        openActive();
        QWidget *focus = QApplication::focusWidget();
        if (aboutText) {
            focus = prefsControl(prefs::Ctl::txtAboutText);
            QVERIFY(focus->focusPolicy() & Qt::TabFocus);
            focus->setFocus(Qt::TabFocusReason);
        }
        QVERIFY(focus);
        QCOMPARE(focus->window(), prefsWindow());
        QVERIFY(focus->hasFocus());
        const QImage marked = focus->grab().toImage();
        // The focus is moved away to Help and the same control is grabbed again; if the two images
        // are equal, the focus mark is not drawn.
        prefsControl(prefs::Ctl::btnHelp)->setFocus(Qt::OtherFocusReason);
        QVERIFY(!focus->hasFocus());
        const QImage unmarked = focus->grab().toImage();
        QVERIFY2(
            marked != unmarked,
            qPrintable(focus->objectName() + QStringLiteral(" looks the same with the focus and without")));
    }

    void theMenuKeysOpenThePopup_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("the Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void theMenuKeysOpenThePopup() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        startWith({{"lastSelectedTab", "config"}});
        openActive();
        // Gives a control the focus by a Tab reason first, so the key goes to a control inside the
        // window.
        prefsControl(prefs::Ctl::chkEnableTooltips)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // QTRY_VERIFY polls, since the popup may open only after the event loop runs.
        QTRY_VERIFY(prefsWindow()->popupMenu()->isVisible());
        prefsWindow()->popupMenu()->hide();
    }

    void escapeDoesWhatCloseDoes() {
        // Starts far from where the window is moved to, so the stored values can only come from
        // the new position. The values stored are 15 times the pixels: 200 × 15 = 3000 and 150 ×
        // 15 = 2250.
        startWith({{"formXPos", "1500"}, {"formYPos", "1500"}});
        openActive();
        prefsWindow()->move(200, 150);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : prefsWindow(),
                        Qt::Key_Escape);
        QTRY_VERIFY(!prefsOpen());
        QCOMPARE(storedSetting("formXPos"), QStringLiteral("3000"));
        QCOMPARE(storedSetting("formYPos"), QStringLiteral("2250"));
    }

    void enterOnTheSourceLinkAsksToOpenIt() {
        startWith({{"lastSelectedTab", "development"}});
        openActive();
        QWidget *link = prefsControl(prefs::Ctl::lblGitHub);
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        link->setFocus(Qt::TabFocusReason);
        dialogs::clearShownBoxes();
        // Answers Yes to the question box, so the link goes on to ask the shell to open it;
        // exactly one box and one open are expected.
        dialogs::queueAnswer(dialogs::Answer::Yes);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        QVERIFY(dialogs::shownBoxes().first().text.startsWith(
            QLatin1String("This option opens a browser window")));
        QCOMPARE(m_desktop.shell.opened().size(), 1);
    }

    void everyControlHasAnAccessibleName() {
        startWith({});
        QStringList nameless;
        for (const prefs::Control &row : prefs::controls()) {
            // Frames are skipped, but panels are kept. A control whose interface is missing, or
            // whose name is blank after trimming, is listed as nameless.
            if (!row.id || row.kind == prefs::Kind::InnerFrame || row.kind == prefs::Kind::Frame) continue;
            QWidget *widget = prefsWindow()->control(*row.id);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                nameless.append(QLatin1String(row.name));
        }
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
    }

    void aScreenReaderReadsTheCaption_data() {
        QTest::addColumn<prefs::Ctl>("controlName");
        QTest::addColumn<QString>("name");
        QTest::newRow("a slider by the label beside it") << prefs::Ctl::sliGaugeSize << "Gauge Size";
        QTest::newRow("a text box by the label beside it")
            << prefs::Ctl::txtLandscapeHoffset << "Landscape Left X pos";
        QTest::newRow("a tab frame by its caption") << prefs::Ctl::fraDevelopmentButton << "Development";
        QTest::newRow("a tab picture by its tab's caption") << prefs::Ctl::imgConfig << "Config.";
        // The caption's '&' access-key mark must not reach the accessible name.
        QTest::newRow("Save without its access-key mark") << prefs::Ctl::btnSave << "Save";
        QTest::newRow("a chooser button by what it chooses")
            << prefs::Ctl::btnDefaultEditor << "Choose the default editor";
    }
    void aScreenReaderReadsTheCaption() {
        QFETCH(prefs::Ctl, controlName);
        QFETCH(QString, name);
        startWith({});
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(prefsControl(controlName));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
    }

    void aListIsReadWithTheLabelBesideIt_data() {
        QTest::addColumn<prefs::Ctl>("listName");
        QTest::addColumn<QString>("label");
        QTest::newRow("the debug list by its caption") << prefs::Ctl::cmbDebug << "Debug :";
        QTest::newRow("the window level list by its caption")
            << prefs::Ctl::cmbWindowLevel << "Window Level :";
        QTest::newRow("the box shown while corner resizing is on by the caption to its right")
            << prefs::Ctl::txtPrefsFontCurrentSize << "Current font";
    }
    void aListIsReadWithTheLabelBesideIt() {
        QFETCH(prefs::Ctl, listName);
        QFETCH(QString, label);
        startWith({});
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(prefsControl(listName));
        QVERIFY(face);
        const auto labels = face->relations(QAccessible::Label);
        // Exactly one Label relation, whose name is the caption of the label beside the control.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), label);
    }

    // A screen reader walking the window from its top meets a dialog, eight page tabs of which the shown
    // one is selected, short names with the long notes as descriptions, a link and the version as one.
    void aScreenReaderWalkingTheWindowMeetsTheRolesItExpects() {
        startWith({{"lastSelectedTab", "general"}});
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(prefsWindow());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Veyra Preferences"));
        QStringList tabs, selected, framed;
        // A breadth-first walk: each interface's children are queued, so every node below the
        // window is visited.
        QList<QAccessibleInterface *> walk{window};
        while (!walk.isEmpty()) {
            QAccessibleInterface *face = walk.takeFirst();
            for (int i = 0; i < face->childCount(); ++i)
                if (QAccessibleInterface *child = face->child(i)) walk.append(child);
            // Only the window itself is read as a window or a frame (which a reader takes for one), and no
            // group is read with the caption of the panel around it a second time.
            const QString name = face->text(QAccessible::Name);
            QAccessibleInterface *parent = face->parent();
            // Window or Border roles below the top are listed, as is a Grouping that repeats its
            // parent Grouping's non-empty name.
            const bool framedAsWindow = face != window && (face->role() == QAccessible::Window ||
                                                           face->role() == QAccessible::Border);
            const bool namedTwice = face->role() == QAccessible::Grouping && parent &&
                                    parent->role() == QAccessible::Grouping && !name.isEmpty() &&
                                    name == parent->text(QAccessible::Name);
            if (framedAsWindow || namedTwice)
                framed.append(face->object() ? face->object()->objectName() : name);
            if (face->role() != QAccessible::PageTab) continue;
            tabs.append(face->text(QAccessible::Name));
            if (face->state().selected) selected.append(face->text(QAccessible::Name));
        }
        QCOMPARE(tabs.size(), 8);
        QCOMPARE(selected, QStringList{QStringLiteral("General")});
        QVERIFY2(framed.isEmpty(), qPrintable(framed.join(QLatin1String(", "))));
        // Choosing About must move the selected state from the General tab frame to the About tab
        // frame.
        prefsWindow()->chooseTab(QStringLiteral("about"));
        QVERIFY(!QAccessible::queryAccessibleInterface(prefsControl(prefs::Ctl::fraGeneralButton))
                     ->state()
                     .selected);
        QVERIFY(QAccessible::queryAccessibleInterface(prefsControl(prefs::Ctl::fraAboutButton))
                    ->state()
                    .selected);

        QAccessibleInterface *hiding =
            QAccessible::queryAccessibleInterface(prefsControl(prefs::Ctl::cmbHidingTime));
        // On Linux a list is read by the label related to it.
        const auto hidingLabels = hiding->relations(QAccessible::Label);
        QCOMPARE(hidingLabels.size(), 1);
        QCOMPARE(hidingLabels.first().first->text(QAccessible::Name), QStringLiteral("Hiding time"));
        QVERIFY(hiding->text(QAccessible::Description).contains(QLatin1String("minutes selected below")));

        QAccessibleInterface *link =
            QAccessible::queryAccessibleInterface(prefsControl(prefs::Ctl::lblGitHub));
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(!link->text(QAccessible::Name).contains(QLatin1String("click")));

        QAccessibleInterface *version =
            QAccessible::queryAccessibleInterface(prefsControl(prefs::Ctl::lblMajorVersion));
        // The version is read as one name built from the three number labels; the parts are marked
        // invisible so a reader does not read them again.
        const QString expected = QStringLiteral("Version %1.%2.%3")
                                     .arg(prefsControl<QLabel>(prefs::Ctl::lblMajorVersion)->text().trimmed(),
                                          prefsControl<QLabel>(prefs::Ctl::lblMinorVersion)->text().trimmed(),
                                          prefsControl<QLabel>(prefs::Ctl::lblRevisionNum)->text().trimmed());
        QCOMPARE(version->text(QAccessible::Name), expected);
        for (const prefs::Ctl part :
             {prefs::Ctl::lblDotDot, prefs::Ctl::lblMinorVersion, prefs::Ctl::lblRevisionNum})
            QVERIFY(QAccessible::queryAccessibleInterface(prefsControl(part))->state().invisible);
    }

    void everyBoxListAndSliderHasALabel() {
        startWith({});
        QStringList unlabelled;
        for (const prefs::Control &row : prefs::controls()) {
            // Only boxes, lists and sliders are checked. The loop dereferences row.id for these
            // kinds without a check, so every such row must carry an id.
            if (row.kind != prefs::Kind::List && row.kind != prefs::Kind::TextBox &&
                row.kind != prefs::Kind::ReadOnlyBox && row.kind != prefs::Kind::Slider)
                continue;
            QAccessibleInterface *face =
                QAccessible::queryAccessibleInterface(prefsWindow()->control(*row.id));
            if (face->relations(QAccessible::Label).isEmpty()) unlabelled.append(QLatin1String(row.name));
        }
        QVERIFY2(unlabelled.isEmpty(), qPrintable(unlabelled.join(", ")));
    }

    // ---- The wording on this system ----

#ifndef Q_OS_WIN
    void theCaptionsSayWhatIsTrueOnLinux_data() {
        QTest::addColumn<std::optional<prefs::Ctl>>("control");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the autostart box speaks of logging in")
            << std::optional(prefs::Ctl::chkGenStartup) << "Run this widget when I log in *";
        // QT_VERSION_STR is the Qt version this build was compiled against, pasted into the
        // literal at compile time.
        QTest::newRow("the About panel names the build's Qt")
            << std::optional<prefs::Ctl>() << QStringLiteral("Qt " QT_VERSION_STR " (X11 or XWayland)");
        // The build's pointer size in bits: 8 bytes gives "(64bit)".
        QTest::newRow("the About panel gives the build's word size")
            << std::optional<prefs::Ctl>() << QStringLiteral("(%1bit)").arg(QT_POINTER_SIZE * 8);
        QTest::newRow("the double-click example is a Linux command")
            << std::optional<prefs::Ctl>()
            << "Default command to run when the stamp receives a double-click eg gnome-system-monitor";
    }
    void theCaptionsSayWhatIsTrueOnLinux() {
        QFETCH(std::optional<prefs::Ctl>, control);
        QFETCH(QString, caption);
        startWith({});
        // A row with a control compares that check box's whole text. The others need the caption
        // only somewhere in the joined text of all labels, so it may sit inside a longer label.
        if (control) {
            QCOMPARE(prefsControl<QCheckBox>(*control)->text(), caption);
            return;
        }
        QStringList labels;
        for (const QLabel *label : prefsWindow()->findChildren<QLabel *>()) labels.append(label->text());
        QVERIFY2(labels.join(QLatin1Char('|')).contains(caption), qPrintable(labels.join('|')));
    }

    // Nor a help balloon: no Windows, and no font that a package would bring along.
    void noCaptionTooltipOrBalloonSpeaksOfWindowsOnLinux() {
        startWith({{"enableTooltips", "1"}});
        // Word boundaries mean that "Window Level" or "Windows key" do not both match: "Window"
        // alone is no hit, while "Windows" as a word is.
        const QRegularExpression windowsOnly(
            QStringLiteral("\\bWindows\\b|WoW64|%SystemRoot%|bundled|program folder"));
        QStringList wrong;
        for (const QWidget *widget : prefsWindow()->findChildren<QWidget *>()) {
            QString text = widget->toolTip();
            if (const auto *label = qobject_cast<const QLabel *>(widget)) text += label->text();
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) text += button->text();
            if (text.contains(windowsOnly)) wrong.append(widget->objectName() + ": " + text);
        }
        // Balloon texts are checked from the table, because balloons are not on the widgets until
        // a control is hovered over.
        for (const prefs::Control &row : prefs::controls()) {
            if (!row.balloon) continue;
            const QString balloon =
                QString::fromUtf8(row.balloon->title) + QString::fromUtf8(row.balloon->text);
            if (balloon.contains(windowsOnly)) wrong.append(QLatin1String(row.name) + ": " + balloon);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
#endif
};

// Creates the application and runs every private slot of the suite in turn.
QTEST_MAIN(PrefsAccessTest)
#include "prefs_access_test.moc"
