// A writer killed at any moment leaves a whole settings file behind: the old one or the new one.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include "platform/profile_file.h"
#include "profile_writer_child.h"
#include "support/test_support.h"

using veyra::platform::ProfileSnapshot;
using veyra::test::kWriterSection;

class ProfileCrashSafetyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir{veyra::test::scratchFolderTemplate()};
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void aWriterKilledAtRandomMomentsNeverLeavesATornFile() {
        const QByteArray original = veyra::test::startFromHandEditedFixture(settingsPath());
        QVERIFY(!original.isEmpty());

        // Keys every killed writer had reported as written, and must therefore be in the file.
        QHash<QString, QString> mustHold;
        // The same moments on every run of the test suite; the soak picks new ones each time.
        const quint32 seed = quint32(veyra::test::countFromEnvironment("VEYRA_SOAK_SEED", 4711));
        QRandomGenerator moments(seed);
        QElapsedTimer timer;
        timer.start();
        int writesBeforeKills = 0;
        const int rounds = veyra::test::countFromEnvironment("VEYRA_SOAK_KILLS", 30);
        for (int round = 0; round < rounds; ++round) {
            const QString prefix = QStringLiteral("round%1_").arg(round);
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(),
                         veyra::test::profileWriterArguments(settingsPath(), prefix, 1000000));
            QVERIFY(writer.waitForStarted(5000));
            while (!writer.canReadLine()) QVERIFY(writer.waitForReadyRead(5000));
            QCOMPARE(writer.readLine(), QByteArray("ready\n"));
            writer.write(veyra::test::kWriterGo);
            QVERIFY(writer.waitForBytesWritten(5000));
            // The first finished write also shows that the writer killed in the round before, maybe
            // holding the lock, does not stand in this one's way.
            while (!writer.canReadLine()) QVERIFY(writer.waitForReadyRead(5000));

            QThread::usleep(moments.bounded(20000));
            writer.kill();
            QVERIFY(writer.waitForFinished(5000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            const QList<int> finished = veyra::test::finishedIndexes(writer.readAllStandardOutput());
            for (int index : finished) {
                const QString key = veyra::test::writerKey(prefix, index);
                mustHold.insert(key, veyra::test::writerValue(key));
            }
            writesBeforeKills += int(finished.size());

            const QByteArray content = veyra::test::readFile(settingsPath());
            QVERIFY2(content.endsWith("\r\n"), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(veyra::test::withoutWriterLines(content), original);
            const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
            for (auto it = mustHold.cbegin(); it != mustHold.cend(); ++it)
                QCOMPARE(snapshot.value(kWriterSection, it.key()), it.value());

            // Whatever else a kill leaves in the folder is never taken for the settings file: the
            // lock of the dead writer, or a temporary file that had not been renamed yet.
            const QRegularExpression leftover(QStringLiteral("^settings\\.ini\\.(lock|\\w{6})$"));
            for (const QString &entry : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
                QVERIFY2(entry == QStringLiteral("settings.ini") || leftover.match(entry).hasMatch(),
                         qPrintable(entry));
        }
        qInfo(
            "%d writers killed at moments from seed %u after %d finished writes in %lld ms, every file "
            "whole",
            rounds, seed, writesBeforeKills, qlonglong(timer.elapsed()));
    }
};

int main(int argc, char **argv) {
    if (const std::optional<int> writerExit = veyra::test::runProfileWriterIfAsked(argc, argv))
        return *writerExit;
    QCoreApplication app(argc, argv);
    ProfileCrashSafetyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "profile_crash_safety_test.moc"
