// The hand-over: a second copy's "unhide" request shows the widget and is taken out of the file; any
// other value does nothing, and a look with nothing to do writes nothing. The request is noticed when
// the settings file changes, however it is written; where the file cannot be watched, the settings
// timer looks for it on its tick.
#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "app/background_timers.h"
#include "platform/file_change_watch.h"
#include "platform/profile_regular_file.h"
#include "platform/runtime/widget_base.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

enum class Look { Notice, Tick };

void settingsTick() {
    fireTimer(*timers().unhideTimer);
}

platform::FileChangeWatch *settingsWatch() {
    return timers().findChild<platform::FileChangeWatch *>();
}

// A start whose settings file cannot be watched, as on a file system without change notices or with
// the system's watches used up: only the tick looks at the file.
void startUnwatched(const SettingsRows &values) {
    platform::FileChangeWatch::refuseWatchesForTesting(true);
    startWith(values);
    QVERIFY(!timers().settingsFileWatched());
    QVERIFY(timers().unhideTimer->isActive());
}

void startWatched(const SettingsRows &values) {
    startWith(values);
    QVERIFY(timers().settingsFileWatched());
    QVERIFY(!timers().unhideTimer->isActive());
}

void start(Look look, const SettingsRows &values) {
    if (look == Look::Tick)
        startUnwatched(values);
    else
        startWatched(values);
}

// What a second copy started with "unhide", or a hand edit, leaves in the file: like every write of the
// settings file, a new file renamed over the old one.
void requestUnhide(const QString &value) {
    QVERIFY(
        platform::writeProfileString(settingsFilePath(), kSettingsSection, QStringLiteral("unhide"), value));
}

bool fileHoldsUnhideKey() {
    return readFile(settingsFilePath()).contains("unhide=");
}

// The request as the program last read it.
const QString &readRequest() {
    return settings().unhideValue();
}

// Gives the settings file a time stamp of long ago, so that any write after this shows in it.
void ageSettingsFile() {
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
}

}  // namespace

class TimersUnhideTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void onlyExactlyTrueShowsTheWidgetAndIsTakenOut_data() {
        QTest::addColumn<Look>("how");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true, noticed as the file changes, shows the widget and removes the request")
            << Look::Notice << "true" << true;
        QTest::newRow("TRUE, noticed as the file changes, does nothing and stays in the file")
            << Look::Notice << "TRUE" << false;
        QTest::newRow("1, noticed as the file changes, does nothing and stays in the file")
            << Look::Notice << "1" << false;
        QTest::newRow(
            "true, found by the tick of an unwatched file, shows the widget and removes the request")
            << Look::Tick << "true" << true;
        QTest::newRow("yes, found by the tick of an unwatched file, does nothing and stays in the file")
            << Look::Tick << "yes" << false;
    }
    void onlyExactlyTrueShowsTheWidgetAndIsTakenOut() {
        QFETCH(Look, how);
        QFETCH(QString, value);
        QFETCH(bool, shown);
        start(how, {{"opacity", "100"}});
        menu().hideItem->trigger();
        requestUnhide(value);

        if (how == Look::Tick)
            settingsTick();
        else if (shown)
            QTRY_VERIFY(!planet()->hidden());
        else
            QTRY_COMPARE(readRequest(), value);
        QCOMPARE(planet()->hidden(), !shown);
        QCOMPARE(planet()->opacity(), shown ? 1.0 : 0.0);
        QCOMPARE(storedSetting("unhide"), shown ? QString() : value);
        QCOMPARE(fileHoldsUnhideKey(), !shown);
        if (how == Look::Tick) QCOMPARE(readRequest(), value);
    }

    void aRequestIsNoticedHoweverTheFileIsWritten_data() {
        QTest::addColumn<QString>("writing");
        QTest::newRow("the file replaced three times by a new file renamed over it") << "renamed";
        QTest::newRow("the file rewritten in place, as an editor may") << "in place";
        QTest::newRow("the file deleted and written anew") << "deleted";
    }
    void aRequestIsNoticedHoweverTheFileIsWritten() {
        QFETCH(QString, writing);
        startWatched({});
        menu().hideItem->trigger();
        const platform::profile::FileStamp first = platform::profile::fileStamp(settingsFilePath());

        if (writing == QLatin1String("renamed")) {
            // Each write is a new file: a watch left on the first would see none of them.
            requestUnhide(QStringLiteral("later"));
            QTRY_COMPARE(readRequest(), QStringLiteral("later"));
            requestUnhide(QStringLiteral("not yet"));
            QTRY_COMPARE(readRequest(), QStringLiteral("not yet"));
            // And once more by hand, a new file beside it renamed over it.
            const QString beside = settingsFilePath() + QStringLiteral(".new");
            QVERIFY(writeFile(beside, readFile(settingsFilePath()).replace("unhide=not yet", "unhide=true")));
            std::filesystem::rename(std::filesystem::path(beside.toStdU16String()),
                                    std::filesystem::path(settingsFilePath().toStdU16String()));
        } else if (writing == QLatin1String("in place")) {
            QByteArray content = readFile(settingsFilePath());
            content.append("unhide=true\n");
            QFile file(settingsFilePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(content), content.size());
            file.close();
            QCOMPARE(platform::profile::fileStamp(settingsFilePath()).inode, first.inode);
        } else {
            const QByteArray content = readFile(settingsFilePath());
            QVERIFY(QFile::remove(settingsFilePath()));
            QTRY_VERIFY(!platform::profile::fileStamp(settingsFilePath()).exists && readRequest().isEmpty());
            QVERIFY(writeFile(settingsFilePath(), content + "unhide=true\n"));
        }

        QTRY_VERIFY(!planet()->hidden());
        QTRY_VERIFY(!fileHoldsUnhideKey());
        QVERIFY(timers().settingsFileWatched());
        QVERIFY(!timers().unhideTimer->isActive());
    }

    void aFileThatCannotBeWatchedIsLookedAtByTheTickUntilItCanBe() {
        startUnwatched({});
        QCOMPARE(timers().unhideTimer->interval(), 6000);
        menu().hideItem->trigger();
        requestUnhide(QStringLiteral("true"));
        QVERIFY(planet()->hidden());
        settingsTick();
        QVERIFY(!planet()->hidden());
        QVERIFY(!fileHoldsUnhideKey());

        // Once a watch can be had, the next tick takes it and the ticks stop; notices take over.
        platform::FileChangeWatch::refuseWatchesForTesting(false);
        settingsTick();
        QVERIFY(timers().settingsFileWatched());
        QVERIFY(!timers().unhideTimer->isActive());
        menu().hideItem->trigger();
        requestUnhide(QStringLiteral("true"));
        QTRY_VERIFY(!planet()->hidden());
    }

    void aWatchLostOnTheWayHandsOverToTheTick() {
        startWatched({});
        QSignalSpy noticed(settingsWatch(), &platform::FileChangeWatch::changed);
        menu().hideItem->trigger();
        QVERIFY(noticed.wait());
        // The next watch asked for fails: the one that the following write makes the program ask for.
        platform::FileChangeWatch::refuseWatchesForTesting(true);
        QSignalSpy lost(settingsWatch(), &platform::FileChangeWatch::watchLost);
        requestUnhide(QStringLiteral("true"));
        QVERIFY(lost.wait());
        QVERIFY(timers().unhideTimer->isActive());
        QVERIFY(!timers().settingsFileWatched());
        // The change that was being noticed is still read.
        QTRY_VERIFY(!planet()->hidden());
    }

    void aRequestLeftInTheFileBeforeTheStartIsTakenAtTheStart() {
        startWith({{"unhide", "true"}});
        QVERIFY(!planet()->hidden());
        QVERIFY(!fileHoldsUnhideKey());
    }

    void anUnhideDuringATimedHideLeavesTheHideToEndAtItsTime() {
        startWatched({{"hidingTime", "0"}});
        menu().hideItem->trigger();
        QTimer *reveal = timers().revealTimer;
        for (int i = 0; i < 4; ++i) fireTimer(*reveal);
        requestUnhide(QStringLiteral("true"));

        QTRY_VERIFY(!planet()->hidden());
        QTRY_VERIFY(!fileHoldsUnhideKey());
        QVERIFY(reveal->isActive());
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("1"));

        for (int i = 0; i < 7; ++i) fireTimer(*reveal);
        QVERIFY(reveal->isActive());
        fireTimer(*reveal);
        QVERIFY(!reveal->isActive());
        QVERIFY(!planet()->hidden());
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("0"));
    }

    void aLookWithNothingToActOnWritesAndRepaintsNothing_data() {
        QTest::addColumn<Look>("how");
        QTest::addColumn<QString>("request");
        QTest::newRow("ticks over a file with no request") << Look::Tick << QString();
        QTest::newRow("ticks over a request that is not exactly true") << Look::Tick << "TRUE";
        QTest::newRow("a notice of a new file beside it, with no request") << Look::Notice << QString();
        QTest::newRow("a notice of a new file beside it, with a request that is not exactly true")
            << Look::Notice << "TRUE";
    }
    void aLookWithNothingToActOnWritesAndRepaintsNothing() {
        QFETCH(Look, how);
        QFETCH(QString, request);
        start(how, {});
        if (!request.isEmpty()) requestUnhide(request);
        if (how == Look::Notice) QTRY_COMPARE(readRequest(), request);
        ageSettingsFile();
        const FileState before = fileState(settingsFilePath());
        const int repaints = planet()->widget()->refreshRequests();

        if (how == Look::Tick) {
            for (int i = 0; i < 3; ++i) settingsTick();
        } else {
            QSignalSpy noticed(settingsWatch(), &platform::FileChangeWatch::changed);
            QVERIFY(
                writeFile(QFileInfo(settingsFilePath()).absolutePath() + QStringLiteral("/beside.txt"), "x"));
            QVERIFY(noticed.wait());
        }
        QVERIFY(fileState(settingsFilePath()) == before);
        QCOMPARE(planet()->widget()->refreshRequests(), repaints);
        QVERIFY(!planet()->hidden());
        QCOMPARE(readRequest(), request);
    }

    void aSettingsFileUnchangedInSizeAndTimeIsNotReadAgainByTheTick() {
        startUnwatched({});
        menu().hideItem->trigger();
        requestUnhide(QStringLiteral("TRUE"));
        settingsTick();
        QVERIFY(planet()->hidden());

        // Rewritten in place to the same size and given back its old time stamp, to the nanosecond: a
        // tick that read it would find the request.
        const std::filesystem::path path(settingsFilePath().toStdU16String());
        const auto stamp = std::filesystem::last_write_time(path);
        QByteArray content = readFile(settingsFilePath());
        QVERIFY(content.contains("unhide=TRUE"));
        content.replace("unhide=TRUE", "unhide=true");
        {
            QFile file(settingsFilePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(content), content.size());
        }
        std::filesystem::last_write_time(path, stamp);

        settingsTick();
        QVERIFY(planet()->hidden());
        QCOMPARE(readRequest(), QStringLiteral("TRUE"));

        // A new time stamp alone is a change: read, and acted on.
        std::filesystem::last_write_time(path, stamp + std::chrono::seconds(2));
        settingsTick();
        QVERIFY(!planet()->hidden());
        QVERIFY(!fileHoldsUnhideKey());
    }

    void aMissingSettingsFileGivesNoRequest_data() {
        QTest::addColumn<Look>("how");
        QTest::newRow("noticed as the file goes") << Look::Notice;
        QTest::newRow("found by the tick of an unwatched file") << Look::Tick;
    }
    void aMissingSettingsFileGivesNoRequest() {
        QFETCH(Look, how);
        start(how, {});
        menu().hideItem->trigger();
        std::optional<QSignalSpy> noticed;
        if (how == Look::Notice) noticed.emplace(settingsWatch(), &platform::FileChangeWatch::changed);
        QVERIFY(QFile::remove(settingsFilePath()));
        if (how == Look::Notice)
            QVERIFY(noticed->wait());
        else
            settingsTick();
        QVERIFY(planet()->hidden());
        QCOMPARE(readRequest(), QString());
        QVERIFY(!QFileInfo::exists(settingsFilePath()));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }
};

QTEST_MAIN(TimersUnhideTest)
#include "timers_unhide_test.moc"
