// The preferences window's actions: the two file choosers, the About panel with its version, text and
// buttons, the source link and the Help button.
#include "prefs/prefs_actions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/version.h"
#include "platform/program_folder.h"
#include "platform/web_links.h"
#include "prefs/prefs_support.h"
#include "support/as_nobody.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

class PrefsActionsTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    // The rows hold "<dir>" and "<program>" because the temporary folder and the program folder
    // are only known at run time, so the test body expands both sides; for example, "no such
    // thing" must open the chooser in programFolder().
    void theChooserStartsInTheFolderTheBoxSuggests_data() {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("startFolder");
        QTest::newRow("an empty box leaves the folder to the chooser") << ""
                                                                       << "";
        QTest::newRow("an existing file opens its folder") << "<dir>/notes.txt"
                                                           << "<dir>";
        QTest::newRow("an existing folder opens itself") << "<dir>"
                                                         << "<dir>";
        QTest::newRow("any other text opens the program's folder") << "no such thing"
                                                                   << "<program>";
    }
    void theChooserStartsInTheFolderTheBoxSuggests() {
        QFETCH(QString, boxText);
        QFETCH(QString, startFolder);
        QTemporaryDir dir;
        // The real file makes the "existing file" row point at something that exists.
        QVERIFY(writeFile(dir.filePath("notes.txt"), "x"));
        const auto expand = [&](QString text) {
            return text.replace("<dir>", dir.path()).replace("<program>", programFolder());
        };
        startWith({});
        setControl(prefs::Ctl::txtOpenFile, expand(boxText));
        // An empty choice returns as a cancel, so the click leaves the box alone and only the
        // chooser's recorded arguments are checked.
        dialogs::queueFileChoice(QString());
        prefsControl<QPushButton>(prefs::Ctl::btnOpenFile)->click();
        // Exactly one chooser must be shown per click.
        QCOMPARE(dialogs::shownFileChoosers().size(), 1);
        const dialogs::FileChooser shown = dialogs::shownFileChoosers().constFirst();
        QCOMPARE(shown.startFolder, expand(startFolder));
        QCOMPARE(shown.title, QStringLiteral("Select a File Target"));
        QCOMPARE(shown.filters, (QStringList{"Text Files (*.txt)", "All Files (*)"}));
        QCOMPARE(shown.selectedFilter, QStringLiteral("All Files (*)"));
    }

    void cancellingLeavesTheBoxAndSaveAsTheyWere() {
        startWith({{"defaultEditor", "/opt/ed"}, {"debug", "1"}});
        // Saving first turns Save off, so only the click could turn it back on.
        prefsWindow()->onSaveClicked();
        QVERIFY(!saveEnabled());
        dialogs::queueFileChoice(QString());
        prefsControl<QPushButton>(prefs::Ctl::btnDefaultEditor)->click();
        QCOMPARE(prefsControl<QLineEdit>(prefs::Ctl::txtDefaultEditor)->text(), QStringLiteral("/opt/ed"));
        // Save is still off, so a cancel counts as no change.
        QVERIFY(!saveEnabled());
    }

    void aChosenNameThatDoesNotExistIsOfferedForCreation_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("created");
        QTest::newRow("Yes creates the file empty") << "yes" << true;
        QTest::newRow("No leaves the name in the box and creates nothing") << "no" << false;
    }
    void aChosenNameThatDoesNotExistIsOfferedForCreation() {
        QFETCH(QString, answer);
        QFETCH(bool, created);
        QTemporaryDir dir;
        const QString chosen = dir.filePath("new.txt");
        startWith({});
        prefsWindow()->onSaveClicked();
        // Clearing the boxes recorded so far leaves only the creation question in shownTexts.
        dialogs::clearShownBoxes();
        dialogs::queueFileChoice(chosen);
        // The answer is queued before the click because the click shows the question and must find
        // its answer already waiting.
        dialogs::queueAnswer(answer == "yes" ? dialogs::Answer::Yes : dialogs::Answer::No);
        prefsControl<QPushButton>(prefs::Ctl::btnOpenFile)->click();
        // The odd spacing is part of the expected message, so any change to its wording must be
        // made here as well.
        QCOMPARE(shownTexts(),
                 QStringList{"The file doesn't currently exist, do you want me to create the chosen "
                             "file,    -  are you sure?"});
        // Both answers put the chosen name in the box and turn Save on; only Yes creates the file,
        // with a size of 0.
        QCOMPARE(prefsControl<QLineEdit>(prefs::Ctl::txtOpenFile)->text(), chosen);
        QVERIFY(saveEnabled());
        QCOMPARE(QFile::exists(chosen), created);
        if (created) QCOMPARE(QFileInfo(chosen).size(), 0);
    }

    void aFileInAFolderThatCannotBeWrittenGivesAMessage() {
        VEYRA_RUN_AS_NOBODY_WHEN_ROOT();
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("locked");
        const QString folder = dir.filePath("locked");
        // The owner can read and enter the folder but not write to it, so creating a file inside
        // it should fail.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // If a probe can still be written, the permissions don't bind this user, so the test skips
        // rather than fails.
        if (QFile probe(folder + "/probe"); probe.open(QIODevice::WriteOnly))
            QSKIP("this user may write into any folder");
        startWith({});
        dialogs::queueFileChoice(folder + "/new.txt");
        dialogs::queueAnswer(dialogs::Answer::Yes);
        prefsControl<QPushButton>(prefs::Ctl::btnOpenFile)->click();
        // The first box is the creation question and the second, at index 1, is the failure
        // message.
        QCOMPARE(shownTexts().size(), 2);
        QVERIFY2(shownTexts().at(1).contains("could not be created"), qPrintable(shownTexts().at(1)));
        // Write permission is restored so that QTemporaryDir can delete the folder when it goes
        // out of scope.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void theAboutPanelShowsTheVersionAndTheAboutText() {
        startWith({});
        QCOMPARE(prefsControl<QLabel>(prefs::Ctl::lblMajorVersion)->text(), QString::number(version::major));
        QCOMPARE(prefsControl<QLabel>(prefs::Ctl::lblMinorVersion)->text(), QString::number(version::minor));
        QCOMPARE(prefsControl<QLabel>(prefs::Ctl::lblRevisionNum)->text(),
                 QString::number(version::revision));
        QCOMPARE(prefsControl<QLabel>(prefs::Ctl::lblDotDot)->text(), QStringLiteral(".        ."));
        QCOMPARE(prefsControl<QPlainTextEdit>(prefs::Ctl::txtAboutText)->toPlainText(),
                 QString::fromLocal8Bit(readFile(aboutTextFile())));
    }

    void unusualAboutTextsShowWithoutHanging_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("binary garbage shows, a NUL as a blank") << garbage(64 * 1024) << true;
        // The line is 22 bytes, so 480000 copies come to 10,560,000 bytes.
        QTest::newRow("ten megabytes of text show")
            << QByteArray("veyra about text line\n").repeated(480000) << true;
        // An empty content with present false means no file is written at all.
        QTest::newRow("a missing file leaves the text as it was") << QByteArray() << false;
    }
    void unusualAboutTextsShowWithoutHanging() {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QTemporaryDir dir;
        const QString path = dir.filePath("about.txt");
        if (present) QVERIFY(writeFile(path, content));
        QPlainTextEdit box;
        box.setPlainText("before");
        loadFileIntoTextBox(&box, path, false);
        if (!present) {
            QCOMPARE(box.toPlainText(), QStringLiteral("before"));
            return;
        }
        // The expected text goes through the same steps as the loader: NUL becomes a space, CRLF
        // becomes LF, and then any lone CR becomes LF. CRLF must go first, or "\r\n" would turn
        // into "\n\n" and count one character too many.
        QString expected = QString::fromLocal8Bit(content);
        expected.replace(QChar(u'\0'), QChar(u' '));
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        expected.replace(u'\r', u'\n');
        QString shown = box.toPlainText();
        // Paragraph separators are mapped to newlines so that both sides count line breaks the
        // same way.
        shown.replace(QChar(0x2029), u'\n');
        // Only the lengths are compared, which keeps the ten-megabyte row quick.
        QCOMPARE(shown.size(), expected.size());
        // An odd or large file must load without any message box.
        QVERIFY(shownTexts().isEmpty());
    }

    void theAboutButtonsOpenTheMenusPages_data() {
        QTest::addColumn<prefs::Ctl>("button");
        QTest::addColumn<QString>("link");
        // The link keys "latest", "facebook" and "coffee" go to webLink to give the expected
        // address.
        QTest::newRow("Update opens the download page") << prefs::Ctl::btnUpdate << "latest";
        QTest::newRow("Facebook opens the chat page") << prefs::Ctl::btnFacebook << "facebook";
        QTest::newRow("Donate opens the donation page") << prefs::Ctl::btnDonate << "coffee";
    }
    void theAboutButtonsOpenTheMenusPages() {
        QFETCH(prefs::Ctl, button);
        QFETCH(QString, link);
        startWith({});
        // A Yes is queued for any confirmation the button shows; the shell must then have opened
        // exactly that one link.
        dialogs::queueAnswer(dialogs::Answer::Yes);
        prefsControl<QPushButton>(button)->click();
        QCOMPARE(m_desktop.shell.opened(), QStringList{webLink(link)});
    }

    void theDebugInfoButtonSaysDebugIsNotEnabled() {
        startWith({});
        prefsControl<QPushButton>(prefs::Ctl::btnAboutDebugInfo)->click();
        QCOMPARE(shownTexts(), QStringList{"The debug mode is not yet enabled."});
    }

    void theSourceLinkOpensTheRepositoryAfterAYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes opens the repository") << true;
        QTest::newRow("No opens nothing") << false;
    }
    void theSourceLinkOpensTheRepositoryAfterAYes() {
        QFETCH(bool, yes);
        startWith({});
        dialogs::queueAnswer(yes ? dialogs::Answer::Yes : dialogs::Answer::No);
        // The label reacts to a double click, so a single click would not trigger it.
        QTest::mouseDClick(prefsControl(prefs::Ctl::lblGitHub), Qt::LeftButton);
        QCOMPARE(
            shownTexts().value(0),
            QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"));
        // After No, the shell must have opened nothing.
        QCOMPARE(m_desktop.shell.opened(), yes ? QStringList{webLink("source")} : QStringList{});
    }

    void theHelpButtonOpensHelpAsTheMenuDoes() {
        startWith({});
        prefsControl<QPushButton>(prefs::Ctl::btnHelp)->click();
        // QTRY_COMPARE retries until its timeout, because the help page may only be opened later
        // through the event loop.
        QTRY_COMPARE(m_desktop.shell.opened().size(), 1);
        // Only the prefix is checked, so any page under the program's help folder passes.
        QVERIFY(m_desktop.shell.opened().constFirst().startsWith(programFolder() + "/help/"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, using its _data
// companion for the rows.
QTEST_MAIN(PrefsActionsTest)
#include "prefs_actions_test.moc"
