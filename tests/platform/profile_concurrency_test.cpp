// Two processes writing different keys to one settings file at the same time both keep every key.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <optional>

#include "platform/profile_file.h"
#include "platform/profile_lock.h"
#include "profile_writer_child.h"
#include "support/test_support.h"

using namespace std::chrono_literals;
using veyra::platform::ProfileSnapshot;
using veyra::platform::readProfileString;
using veyra::platform::writeProfileString;
using veyra::platform::profile::WriteLock;
using veyra::test::kWriterSection;

// Covers two writer processes at once, waiting for a held lock, a lock file with no holder, and a
// timeout while the lock stays held.
class ProfileConcurrencyTest : public QObject {
    Q_OBJECT

private:
    // All slots share this one folder, so each test uses its own file name or removes its file
    // first; QTemporaryDir deletes the folder when the test object is destroyed.
    QTemporaryDir m_dir{veyra::test::scratchFolderTemplate()};
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    // Every slot writes into m_dir, so a folder that could not be made stops the run here.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Two child copies of this executable write keysEach keys each under their own prefix. Both
    // report ready first and are released together, so their writes overlap. Afterwards every key
    // of both must read back, and the hand-edited lines must be byte for byte as before.
    void twoWritersAtOnceLoseNoKey() {
        const QByteArray original = veyra::test::startFromHandEditedFixture(settingsPath());
        QVERIFY(!original.isEmpty());
        // 200 keys by default; VEYRA_SOAK_KEYS raises the count for longer soak runs.
        const int keysEach = veyra::test::countFromEnvironment("VEYRA_SOAK_KEYS", 200);
        const QStringList prefixes = {QStringLiteral("first_"), QStringLiteral("second_")};

        QProcess writers[2];
        for (int i = 0; i < 2; ++i) {
            // The child is this same binary; main sees the writer arguments and runs the writer
            // instead of the tests.
            writers[i].start(QCoreApplication::applicationFilePath(),
                             veyra::test::profileWriterArguments(settingsPath(), prefixes[i], keysEach));
            QVERIFY(writers[i].waitForStarted(5000));
        }
        // Neither child is told to start until both have answered "ready\n", which keeps their
        // start times as close as the handshake allows.
        for (QProcess &writer : writers) {
            while (!writer.canReadLine()) QVERIFY(writer.waitForReadyRead(5000));
            QCOMPARE(writer.readLine(), QByteArray("ready\n"));
        }
        QElapsedTimer timer;
        timer.start();
        for (QProcess &writer : writers) writer.write(veyra::test::kWriterGo);
        // QProcess hands buffered input over only while it waits on that process; push both now.
        for (QProcess &writer : writers) QVERIFY(writer.waitForBytesWritten(5000));
        // Each writer gets up to 240 s. It must exit normally with code 0 and report one finished
        // index per key.
        for (QProcess &writer : writers) {
            QVERIFY(writer.waitForFinished(240000));
            QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer.exitCode(), 0);
            QCOMPARE(veyra::test::finishedIndexes(writer.readAllStandardOutput()).size(), keysEach);
        }
        qInfo("two writers wrote %d keys each in %lld ms", keysEach, qlonglong(timer.elapsed()));

        // One snapshot reads the file once, so every key below is checked against the same
        // contents.
        const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
        for (const QString &prefix : prefixes) {
            for (int index = 0; index < keysEach; ++index) {
                const QString key = veyra::test::writerKey(prefix, index);
                QCOMPARE(snapshot.value(kWriterSection, key), veyra::test::writerValue(key));
            }
        }
        // With the writers' lines stripped, the file must equal the fixture as first written, so
        // other sections, comments and breaks are untouched.
        QCOMPARE(veyra::test::withoutWriterLines(veyra::test::readFile(settingsPath())), original);
        // The lock is a sibling file named after the settings file with ".lock" appended; it must
        // be gone once both writers have finished.
        QVERIFY(!QFile::exists(settingsPath() + QStringLiteral(".lock")));
        qInfo("all %d keys of the two writers read back, none lost", 2 * keysEach);
    }

    // The lock is held in this thread while a write runs on another thread. After 300 ms that
    // write must still be waiting and must not have created the file. Once the lock is released,
    // it must finish within 2 s and its value must read back.
    void aWriteWaitsWhileAnotherWriterHoldsTheLock() {
        const QString path = m_dir.filePath(QStringLiteral("waiting.ini"));
        // std::optional lets the lock be destroyed at a chosen moment with reset(), which releases
        // it.
        std::optional<WriteLock> other(std::in_place, path);
        QVERIFY(other->acquire());

        auto write = std::async(std::launch::async, [&path] {
            return writeProfileString(path, kWriterSection, QStringLiteral("opacity"), QStringLiteral("70"));
        });
        // A timeout here means the write is still blocked on the lock.
        QCOMPARE(write.wait_for(300ms), std::future_status::timeout);
        QVERIFY(!QFile::exists(path));

        other.reset();
        QCOMPARE(write.wait_for(2s), std::future_status::ready);
        QVERIFY(write.get());
        QCOMPARE(readProfileString(path, kWriterSection, QStringLiteral("opacity")), QStringLiteral("70"));
    }

    // What a writer killed while holding the lock leaves behind: the lock file, with no one holding it.
    // A write that may not wait for the lock at all still gets it.
    void aLockFileLeftByADeadWriterDoesNotBlock() {
        // An empty lock file made by hand sits beside the target, with no process holding a lock
        // on it.
        const QString path = m_dir.filePath(QStringLiteral("left-lock.ini"));
        QVERIFY(veyra::test::writeFile(path + QStringLiteral(".lock"), QByteArray()));

        // A wait of 0 ms still succeeds, so the file's presence alone does not count as a held
        // lock.
        QVERIFY(
            writeProfileString(path, kWriterSection, QStringLiteral("opacity"), QStringLiteral("70"), 0ms));
        QCOMPARE(readProfileString(path, kWriterSection, QStringLiteral("opacity")), QStringLiteral("70"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    // An empty before means no file exists before the write; remove asks for the key to be deleted
    // rather than set.
    void aWriteThatTimesOutWaitingForTheLockFailsAndLeavesTheFileUntouched_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("remove");
        const QByteArray settings("[Software\\Veyra]\r\nopacity=10\r\n");
        QTest::newRow("a changed value is not written") << settings << false;
        QTest::newRow("a removal is not made") << settings << true;
        QTest::newRow("a missing file is not created") << QByteArray() << false;
    }

    void aWriteThatTimesOutWaitingForTheLockFailsAndLeavesTheFileUntouched() {
        QFETCH(QByteArray, before);
        QFETCH(bool, remove);
        const QString path = m_dir.filePath(QStringLiteral("timed-out.ini"));
        // Every row uses the same file name in the shared folder, so whatever an earlier row left
        // is removed first.
        QFile::remove(path);
        if (!before.isEmpty()) QVERIFY(veyra::test::writeFile(path, before));
        std::optional<WriteLock> other(std::in_place, path);
        QVERIFY(other->acquire());

        // The warning must appear and match in full, including the path and 200 ms; QTest fails
        // the test if an expected message is not received.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Settings not saved: another writer held the lock "
                                               "file .*timed-out\\.ini\\.lock for more than 200 ms$")));
        // std::nullopt asks for a removal; otherwise the value 70 is written over the existing 10.
        const std::optional<QString> value = remove ? std::nullopt : std::optional(QStringLiteral("70"));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!writeProfileString(path, kWriterSection, QStringLiteral("opacity"), value, 200ms));
        // The call must give up only after its whole 200 ms wait has passed.
        QVERIFY2(waited.elapsed() >= 200, "the write gave up before its time to wait had passed");

        // The file exists afterwards only if it existed before, and it keeps its exact bytes.
        QCOMPARE(QFile::exists(path), !before.isEmpty());
        QCOMPARE(veyra::test::readFile(path), before);
        const QStringList leftovers =
            QDir(m_dir.path()).entryList({QStringLiteral("timed-out.ini*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(leftovers.size(), before.isEmpty() ? 1 : 2);  // the file, if any, and the held lock

        // Once the lock is free again the same write goes through.
        other.reset();
        // With the lock free, the same write with the same 200 ms wait succeeds; a removed key
        // reads back as an empty string.
        QVERIFY(writeProfileString(path, kWriterSection, QStringLiteral("opacity"), value, 200ms));
        QCOMPARE(readProfileString(path, kWriterSection, QStringLiteral("opacity")),
                 remove ? QString() : QStringLiteral("70"));
    }
};

// The same binary runs both as the test and as a writer child. When the arguments ask for a
// writer, that child's exit code is returned before any QCoreApplication or test object is
// created.
int main(int argc, char **argv) {
    if (const std::optional<int> writerExit = veyra::test::runProfileWriterIfAsked(argc, argv))
        return *writerExit;
    QCoreApplication app(argc, argv);
    ProfileConcurrencyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "profile_concurrency_test.moc"
