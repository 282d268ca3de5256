// The settings timer: a second copy's "unhide" request shows the widget and is taken out of the file;
// any other value does nothing, and a tick with nothing to do writes nothing.
#include <QAction>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "app/background_timers.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

void settingsTick() {
    timers().unhideTimer->fire();
}

// What a second copy started with "unhide", or a hand edit, leaves in the file.
void requestUnhide(const QString &value) {
    QVERIFY(
        platform::writeProfileString(settingsFilePath(), kSettingsSection, QStringLiteral("unhide"), value));
}

bool fileHoldsUnhideKey() {
    return readFile(settingsFilePath()).contains("unhide=");
}

}  // namespace

class TimersUnhideTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void onlyExactlyTrueShowsTheWidgetAndIsTakenOut_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true shows the widget and removes the request") << "true" << true;
        QTest::newRow("TRUE does nothing and stays in the file") << "TRUE" << false;
        QTest::newRow("1 does nothing and stays in the file") << "1" << false;
        QTest::newRow("yes does nothing and stays in the file") << "yes" << false;
    }
    void onlyExactlyTrueShowsTheWidgetAndIsTakenOut() {
        QFETCH(QString, value);
        QFETCH(bool, shown);
        startWith({{"opacity", "100"}});
        menu().hideItem->trigger();
        requestUnhide(value);

        settingsTick();
        QCOMPARE(planet()->hidden(), !shown);
        QCOMPARE(planet()->opacity(), shown ? 1.0 : 0.0);
        QCOMPARE(storedSetting("unhide"), shown ? QString() : value);
        QCOMPARE(fileHoldsUnhideKey(), !shown);
        QCOMPARE(programState().unhideValue, value);
    }

    void anUnhideDuringATimedHideLeavesTheHideToEndAtItsTime() {
        startWith({{"hidingTime", "0"}});
        menu().hideItem->trigger();
        rt::RuntimeTimer *reveal = timers().revealTimer;
        for (int i = 0; i < 4; ++i) reveal->fire();
        requestUnhide(QStringLiteral("true"));

        settingsTick();
        QVERIFY(!planet()->hidden());
        QVERIFY(reveal->enabled());
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("1"));

        for (int i = 0; i < 7; ++i) reveal->fire();
        QVERIFY(reveal->enabled());
        reveal->fire();
        QVERIFY(!reveal->enabled());
        QVERIFY(!planet()->hidden());
        QCOMPARE(storedSetting("widgetHidden"), QStringLiteral("0"));
    }

    void aTickWithNothingToActOnWritesAndRepaintsNothing_data() {
        QTest::addColumn<QString>("request");
        QTest::newRow("no request in the file") << QString();
        QTest::newRow("a request that is not exactly true") << "TRUE";
    }
    void aTickWithNothingToActOnWritesAndRepaintsNothing() {
        QFETCH(QString, request);
        startWith({});
        if (!request.isEmpty()) requestUnhide(request);
        const FileState before = fileState(settingsFilePath());
        const int repaints = planet()->widget()->refreshRequests();
        QTest::qSleep(20);  // a write now would show in the time stamps

        for (int i = 0; i < 3; ++i) settingsTick();
        QVERIFY(fileState(settingsFilePath()) == before);
        QCOMPARE(planet()->widget()->refreshRequests(), repaints);
        QVERIFY(!planet()->hidden());
    }

    void aSettingsFileUnchangedInSizeAndTimeIsNotReadAgain() {
        startWith({});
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
        QCOMPARE(programState().unhideValue, QStringLiteral("TRUE"));

        // A new time stamp alone is a change: read, and acted on.
        std::filesystem::last_write_time(path, stamp + std::chrono::seconds(2));
        settingsTick();
        QVERIFY(!planet()->hidden());
        QVERIFY(!fileHoldsUnhideKey());
    }

    void aMissingSettingsFileGivesNoRequest() {
        startWith({});
        menu().hideItem->trigger();
        QVERIFY(QFile::remove(settingsFilePath()));
        settingsTick();
        QVERIFY(planet()->hidden());
        QCOMPARE(programState().unhideValue, QString());
        QVERIFY(!QFileInfo::exists(settingsFilePath()));
        QVERIFY(dialogs::shownBoxes().isEmpty());
    }
};

QTEST_MAIN(TimersUnhideTest)
#include "timers_unhide_test.moc"
