// The two kinds of help: the one-page help window, shown centred and closed by a click, and the help
// file opened by the desktop.
#include <QAction>
#include <QMenu>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include "menu/help_window.h"
#include "platform/help_viewer.h"
#include "platform/program_folder.h"
#include "support/program_suite.h"
#include "support/recording_stand_ins.h"

using namespace veyra;
using namespace veyra::test;

namespace {

// The one-page help window held by the menu of the running program.
HelpWindow &helpWindow() {
    return menu().helpWindow();
}

void verifyCentred(const QWidget &window, int screenWidth, int screenHeight) {
    const QRect frame = window.frameGeometry();
    // A 1-pixel tolerance allows for odd differences: on a 1920-wide screen a 681-wide frame has
    // an ideal left of 619.5, so 619 and 620 both pass.
    QVERIFY2(qAbs(frame.left() - (screenWidth - frame.width()) / 2.0) <= 1.0,
             qPrintable(QStringLiteral("left %1, width %2").arg(frame.left()).arg(frame.width())));
    QVERIFY2(qAbs(frame.top() - (screenHeight - frame.height()) / 2.0) <= 1.0,
             qPrintable(QStringLiteral("top %1, height %2").arg(frame.top()).arg(frame.height())));
}

void clickThePicture() {
    // (340, 260) is near the middle of the 681 by 520 window, which is on the picture.
    QTest::mouseClick(&helpWindow(), Qt::LeftButton, {}, QPoint(340, 260));
}

QString sound(const char *file) {
    // The full path in the program folder, the form the recording desktop keeps for played sounds.
    return programFile(QStringLiteral("resources/sounds/") + QLatin1String(file));
}

}  // namespace

class HelpTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void theOnePageHelpShowsInTheMiddleOfTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("dpi");
        QTest::newRow("a full-HD screen at 96 dpi") << QSize(1920, 1080) << 96.0;
        QTest::newRow("a laptop screen at 120 dpi") << QSize(1366, 768) << 120.0;
        QTest::newRow("a large screen at 192 dpi") << QSize(2560, 1440) << 192.0;
        QTest::newRow("a portrait screen") << QSize(1080, 1920) << 96.0;
    }
    void theOnePageHelpShowsInTheMiddleOfTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(double, dpi);
        startWith({}, screen.width(), screen.height(), dpi);
        menu().helpSplashItem->trigger();
        QVERIFY(helpWindow().isVisible());
        // The size stays 681 by 520 at every dpi in the rows above.
        QCOMPARE(helpWindow().size(), QSize(681, 520));
        verifyCentred(helpWindow(), screen.width(), screen.height());
    }

    void aClickOnThePictureHidesTheHelp_data() {
        QTest::addColumn<QString>("enableSounds");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("with sounds on, till.wav on showing and ting.wav on closing")
            << "1" << QStringList{sound("till.wav"), sound("ting.wav")};
        QTest::newRow("with sounds off, silently") << "0" << QStringList{};
    }
    void aClickOnThePictureHidesTheHelp() {
        QFETCH(QString, enableSounds);
        QFETCH(QStringList, played);
        RecordingDesktop &desktop = m_desktop;
        startWith({{"enableSounds", enableSounds}});
        menu().helpSplashItem->trigger();
        QVERIFY(helpWindow().isVisible());
        clickThePicture();
        QVERIFY(!helpWindow().isVisible());
        QCOMPARE(desktop.sounds.played, played);
    }

    void choosingTheHelpAgainCentresItAgain_data() {
        QTest::addColumn<bool>("closedBetween");
        QTest::newRow("while it is still open") << false;
        QTest::newRow("after a click closed it") << true;
    }
    void choosingTheHelpAgainCentresItAgain() {
        QFETCH(bool, closedBetween);
        startWith({}, 1920, 1080);
        menu().helpSplashItem->trigger();
        // Moved away from the centre first, so a centred result shows the second choice centred it
        // again rather than leaving it where it was.
        helpWindow().move(20, 30);
        if (closedBetween) clickThePicture();
        menu().helpSplashItem->trigger();
        QVERIFY(helpWindow().isVisible());
        verifyCentred(helpWindow(), 1920, 1080);
    }

    void theHelpFileOpensInWhatTheDesktopHasForItWithoutAMessage_data() {
        QTest::addColumn<QByteArray>("viewer");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QString>("opened");
        const QString chm = QStringLiteral("help/Help.chm");
        const QString pages = QStringLiteral("help/html/index.html");
        QTest::newRow("with a viewer for compiled help the help file itself opens")
            << QByteArray("xchm.desktop") << true << chm;
        QTest::newRow("with nothing for compiled help the same pages open in the browser")
            << QByteArray() << true << pages;
        QTest::newRow("a desktop that cannot open the file still says nothing")
            << QByteArray("xchm.desktop") << false << chm;
    }
    void theHelpFileOpensInWhatTheDesktopHasForItWithoutAMessage() {
        QFETCH(QByteArray, viewer);
        QFETCH(bool, shellSucceeds);
        QFETCH(QString, opened);
        // The desktop's answer to "what opens compiled help", as xdg-mime gives it.
        QTemporaryDir bin;
        const QString xdgMime = bin.filePath(QStringLiteral("xdg-mime"));
        // The fake xdg-mime prints the row's viewer; for the empty row it prints an empty line,
        // which counts as nothing for compiled help.
        QVERIFY(writeFile(xdgMime, "#!/bin/sh\necho '" + viewer + "'\n"));
        QVERIFY(QFile::setPermissions(xdgMime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        // The bin folder goes first on PATH, so the program finds the fake xdg-mime before any
        // real one.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
        RecordingDesktop &desktop = m_desktop;
        desktop.shell.succeeds = shellSucceeds;
        startWith({});

        menu().helpFileItem->trigger();
        // The request arrives only after the desktop has answered, so the test waits for it, and
        // PATH is put back only after that.
        QTRY_COMPARE(desktop.shell.requests.size(), 1);
        qputenv("PATH", oldPath);

        const RecordingShell::Request request = desktop.shell.requests.first();
        QCOMPARE(request.target, programFile(opened));
        QVERIFY(QFileInfo::exists(request.target));
        // The help is opened from the program folder, whichever file was chosen.
        QCOMPARE(request.workingDir, programFolder());
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void theWindowsGoOnWhileTheDesktopIsAskedWhatOpensCompiledHelp() {
        // A desktop slow to answer: the answer comes only when the test gives it.
        QSemaphore asked;
        QSemaphore answer;
        platform::setCompiledHelpViewerQuery([&asked, &answer] {
            asked.release();
            // Bounded only so that a look-up that blocks the GUI thread fails the test instead of
            // hanging it.
            return answer.tryAcquire(1, 60000);
        });
        // Releasing the answer on every exit, a failed check included, keeps the query from
        // holding on for its full 60 seconds.
        const auto answerWhateverHappens = qScopeGuard([&answer] {
            answer.release();
            platform::setCompiledHelpViewerQuery({});  // waits for the question to end
        });
        RecordingDesktop &desktop = m_desktop;
        startWith({});

        menu().helpFileItem->trigger();
        // Nothing can be opened yet, since the desktop has not answered.
        QVERIFY(desktop.shell.requests.isEmpty());
        QTRY_COMPARE(asked.available(), 1);
        // With the question still open, the event loop goes on.
        bool queuedCallRan = false;
        // The queued call runs only if the GUI thread's event loop keeps turning while the
        // question is open.
        QMetaObject::invokeMethod(
            &helpWindow(), [&queuedCallRan] { queuedCallRan = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(queuedCallRan);
        QVERIFY(desktop.shell.requests.isEmpty());

        answer.release();
        QTRY_COMPARE(desktop.shell.requests.size(), 1);
        QCOMPARE(desktop.shell.requests.first().target, programFile(QStringLiteral("help/Help.chm")));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }

    void theDesktopIsAskedOnceAndItsAnswerKept() {
        // Atomic because the query may be run outside the test's thread.
        std::atomic<int> questions = 0;
        platform::setCompiledHelpViewerQuery([&questions] {
            ++questions;
            // false answers that nothing opens compiled help, so the browser pages are chosen.
            return false;
        });
        RecordingDesktop &desktop = m_desktop;
        startWith({});

        menu().helpFileItem->trigger();
        QTRY_COMPARE(desktop.shell.requests.size(), 1);
        // Known by now, so the second choice opens the pages at once, without asking again.
        menu().helpFileItem->trigger();
        // Both choices opened the pages, which shows the kept answer was used the second time.
        QCOMPARE(desktop.shell.opened(), QStringList(2, programFile(QStringLiteral("help/html/index.html"))));
        QCOMPARE(questions.load(), 1);
    }

    void aMissingHelpFileIsReportedAndNothingStarts_data() {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("no help folder at all") << QStringList{};
        QTest::newRow("the help pages without the help file")
            << QStringList{QStringLiteral("help/html/index.html")};
        QTest::newRow("a folder where the help file should be")
            << QStringList{QStringLiteral("help/Help.chm/x")};
    }
    void aMissingHelpFileIsReportedAndNothingStarts() {
        QFETCH(QStringList, files);
        QTemporaryDir folder;
        // Writing "help/Help.chm/x" makes Help.chm a folder, not a file.
        for (const QString &file : files) QVERIFY(writeFile(folder.filePath(file), "x"));
        RecordingDesktop &desktop = m_desktop;
        // Cleared first, so the count below holds only what this call showed.
        dialogs::clearShownBoxes();
        openHelpFileFrom(folder.path());
        QVERIFY(desktop.shell.requests.isEmpty());
        QCOMPARE(dialogs::shownBoxes().size(), 1);
        const dialogs::ShownBox said = dialogs::shownBoxes().first();
        QVERIFY2(
            said.text.contains(QLatin1String("Help.chm")) && said.text.contains(QLatin1String("missing")),
            qPrintable(said.text));
        // A plain message with only an OK button, and nothing started.
        QCOMPARE(said.buttons, dialogs::Buttons::Ok);
    }

    void aPresentHelpFileIsOpenedFromItsFolder() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath(QStringLiteral("help/Help.chm")), "ITSF"));
        RecordingDesktop &desktop = m_desktop;
        dialogs::clearShownBoxes();
        openHelpFileFrom(folder.path());
        QCOMPARE(desktop.shell.requests.size(), 1);
        // Without the plain pages beside it, the compiled file itself is opened.
        QCOMPARE(desktop.shell.requests.first().target, folder.filePath(QStringLiteral("help/Help.chm")));
        QCOMPARE(desktop.shell.requests.first().workingDir, folder.path());
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
