// Files a settings file can turn into: random bytes, a huge file, a read-only file, a missing folder.
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <future>

#include "platform/profile_file.h"
#include "profile_writer_child.h"
#include "settings/setting_keys.h"
#include "support/as_nobody.h"
#include "support/test_support.h"

using namespace std::chrono_literals;

using veyra::platform::kProfileValueMaxChars;
using veyra::platform::ProfileSnapshot;
using veyra::platform::readProfileString;
using veyra::platform::writeProfileString;
using veyra::test::folderOthersCannotEnter;
using veyra::test::garbage;

namespace {

const QString kSection = QStringLiteral("Software\\Veyra");

// The user root hands a file or a process to when a test needs someone whom permissions keep out.
constexpr uid_t kNobody = 65534;

// Every key of the settings file: those with a settings variable and those that live only in the file.
QStringList allFileKeys() {
    QStringList keys;
    for (const veyra::SettingKey &key : veyra::kSettingKeys) keys.append(QString::fromLatin1(key.name));
    for (const veyra::FileKey key :
         {veyra::FileKey::unhide, veyra::FileKey::formXPos, veyra::FileKey::formYPos})
        keys.append(QString::fromLatin1(veyra::keyName(key)));
    return keys;
}
const QStringList kFileKeys = allFileKeys();

}  // namespace

class ProfileBadInputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QStringList folderEntries() const {
        // System entries too: FIFOs, devices and links that lead nowhere.
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanup() {
        QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString &entry : folderEntries()) QDir(m_dir.filePath(entry)).removeRecursively();
        for (const QString &entry : folderEntries()) QFile::remove(m_dir.filePath(entry));
    }

    void readsNothingFromRandomBytes() {
        const QByteArray bytes = garbage(256 * 1024);
        QVERIFY(bytes.contains('\0'));
        QVERIFY(veyra::test::writeFile(settingsPath(), bytes));

        const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
        QVERIFY(snapshot.exists());
        for (const QString &key : kFileKeys) {
            QCOMPARE(snapshot.value(kSection, key), QString());
            QCOMPARE(readProfileString(settingsPath(), kSection, key), QString());
        }
    }

    void aWriteToRandomBytesKeepsThemAllAndAddsItsLinesAtTheEnd() {
        const QByteArray bytes = garbage(256 * 1024);
        QVERIFY(veyra::test::writeFile(settingsPath(), bytes));

        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), QStringLiteral("40")));

        const QByteArray after = veyra::test::readFile(settingsPath());
        QVERIFY(after.startsWith(bytes));
        const QString added = QString::fromLatin1(after.sliced(bytes.size()));
        const QRegularExpression sectionAndKey(
            QStringLiteral("\\A(\\r?\\n)?\\[Software\\\\Veyra\\]\\r?\\ngaugeSize=40\\r?\\n\\z"));
        QVERIFY2(sectionAndKey.match(added).hasMatch(), qPrintable(added));
        QCOMPARE(readProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize")),
                 QStringLiteral("40"));
    }

    // Bad bytes inside an otherwise good file: the value holding them reads without a crash, and a
    // write elsewhere leaves that line byte for byte.
    void badBytesInsideAValueSurviveAWriteOfAnotherKey() {
        static const char kBad[] = "a\xff\xfe\x00z\xc3(\xed\xa0\x80 ok";
        const QByteArray badValue(kBad, sizeof kBad - 1);
        const QByteArray before = "[Software\\Veyra]\nprefsFont=" + badValue + "\ngaugeSize=25\n";
        QVERIFY(veyra::test::writeFile(settingsPath(), before));

        const QString font = readProfileString(settingsPath(), kSection, QStringLiteral("prefsFont"));
        QVERIFY(font.startsWith(u'a'));
        QVERIFY(font.endsWith(QStringLiteral(" ok")));
        QVERIFY(font.contains(QChar::ReplacementCharacter));

        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), QStringLiteral("40")));
        QCOMPARE(veyra::test::readFile(settingsPath()),
                 "[Software\\Veyra]\nprefsFont=" + badValue + "\ngaugeSize=40\n");
    }

    // A settings file grown to 10 MB still gives every key at start-up, wherever the bulk of the file
    // sits; how fast is for the benchmark to say.
    void readsEveryKeyOfATenMegabyteFile_data() {
        QTest::addColumn<QByteArray>("content");
        QByteArray ownKeys;
        for (const QString &key : kFileKeys) ownKeys += key.toUtf8() + "=value of " + key.toUtf8() + "\r\n";
        const QByteArray ownSection =
            "[Software\\Veyra]\r\nhuge=" + QByteArray(2 * 1024 * 1024, 'h') + "\r\n";

        QByteArray otherPrograms;
        for (int section = 0; otherPrograms.size() < 4 * 1024 * 1024; ++section) {
            otherPrograms += "[Other Program " + QByteArray::number(section) + "]\r\n";
            for (int key = 0; key < 50; ++key)
                otherPrograms +=
                    "setting" + QByteArray::number(key) + " = value " + QByteArray::number(key) + "\r\n";
        }
        QByteArray spread = otherPrograms + "; " + QByteArray(1024 * 1024, 'c') + "\r\n" + ownSection +
                            ownKeys + "[Software\\Veyra]\r\ngaugeSize=second section ignored\r\n";
        while (spread.size() < 10 * 1024 * 1024)
            spread += "[Tail]\r\nfiller=" + QByteArray(1000, 't') + "\r\n";
        QTest::newRow("other programs' sections fill most of the file") << spread;

        QByteArray own = ownSection;
        for (int key = 0; own.size() < 10 * 1024 * 1024; ++key)
            own += "unknownKey" + QByteArray::number(key) + " = kept " + QByteArray::number(key) + "\r\n";
        own += ownKeys;
        QTest::newRow("the program's own section holds a few hundred thousand unknown keys") << own;
    }

    void readsEveryKeyOfATenMegabyteFile() {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() >= 10 * 1024 * 1024);
        QVERIFY(veyra::test::writeFile(settingsPath(), content));

        const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
        QStringList values;
        for (const QString &key : kFileKeys) values << snapshot.value(kSection, key);
        const QString huge = snapshot.value(kSection, QStringLiteral("huge"));

        for (qsizetype i = 0; i < kFileKeys.size(); ++i)
            QCOMPARE(values[i], QStringLiteral("value of ") + kFileKeys[i]);
        QCOMPARE(huge, QString(kProfileValueMaxChars, u'h'));
    }

    void aWriteToAReadOnlyFileFailsAndChangesNothing() {
        const QByteArray before("[Software\\Veyra]\ngaugeSize=25\n");
        QVERIFY(veyra::test::writeFile(settingsPath(), before));
        QVERIFY(QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));

        QVERIFY(
            !writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), QStringLiteral("40")));
        QVERIFY(
            !writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));
        QVERIFY(!writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), std::nullopt));

        QCOMPARE(veyra::test::readFile(settingsPath()), before);
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("settings.ini")});
    }

    void aWriteIntoAMissingFolderFailsAndCreatesNothing_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("the folder does not exist") << "Veyra/settings.ini";
        QTest::newRow("neither the folder nor its parent exists") << "a/Veyra/settings.ini";
        QTest::newRow("a file stands where the folder should be") << "plain-file/settings.ini";
    }

    void aWriteIntoAMissingFolderFailsAndCreatesNothing() {
        QFETCH(QString, relativePath);
        QVERIFY(veyra::test::writeFile(m_dir.filePath(QStringLiteral("plain-file")), "not a folder"));
        const QStringList entriesBefore = folderEntries();

        QVERIFY(!writeProfileString(m_dir.filePath(relativePath), kSection, QStringLiteral("firstTimeRun"),
                                    QStringLiteral("false")));

        QCOMPARE(folderEntries(), entriesBefore);
        QCOMPARE(veyra::test::readFile(m_dir.filePath(QStringLiteral("plain-file"))),
                 QByteArray("not a folder"));
    }

    // A folder that takes no new file while the settings file in it may be written: the write cannot
    // replace the file, so it rewrites it in place rather than silently not saving. The write runs in a
    // second process, as nobody when the test runs as root, whom no folder mode keeps out. A disk that
    // cannot hold the longer file (here a limit on the size of the files the writer may make, which
    // fails a write the way a full disk does) refuses the write before a byte changes: a reported
    // failure leaves the old file whole, never torn at the point where the space ran out.
    void aWriteIntoAFolderItMayNotWriteTo_data() {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<qint64>("spaceForBytes");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("after");
        const QByteArray before("[Software\\Veyra]\ngaugeSize=25\n");
        const QByteArray longer = before + "opacity0=value of opacity0\n";
        QTest::newRow("a file it may write to is rewritten in place")
            << 0600 << qint64(-1) << false << before << true << longer;
        QTest::newRow("a file it may only read is left as it is")
            << 0400 << qint64(-1) << false << before << false << before;
        QTest::newRow("with no room for the longer file it is left whole")
            << 0600 << qint64(before.size() + 10) << false << before << false << before;
        QTest::newRow("with room for exactly the longer file it is rewritten")
            << 0600 << qint64(longer.size()) << false << before << true << longer;
        // Two pages of a small memory disk, nearly full, on a disk with no page left: the new line needs
        // a third page.
        QByteArray nearlyTwoPages = before + "padding=";
        nearlyTwoPages += QByteArray(8180 - nearlyTwoPages.size() - 1, 'x') + '\n';
        QTest::newRow("on a full disk a file that needs more room is left whole")
            << 0600 << qint64(-1) << true << nearlyTwoPages << false << nearlyTwoPages;
    }

    void aWriteIntoAFolderItMayNotWriteTo() {
        QFETCH(int, fileMode);
        QFETCH(qint64, spaceForBytes);
        QFETCH(bool, fullDisk);
        QFETCH(QByteArray, before);
        QFETCH(bool, written);
        QFETCH(QByteArray, after);
        QString base = m_dir.path();
        struct Unmount {
            QByteArray path;
            ~Unmount() {
                if (!path.isEmpty()) ::umount2(path.constData(), MNT_DETACH);
            }
        } unmount;
        if (fullDisk) {
            if (::geteuid() != 0) QSKIP("only root may mount the small disk that this row fills");
            base = m_dir.filePath(QStringLiteral("disk"));
            QVERIFY(QDir().mkpath(base));
            const QByteArray disk = QFile::encodeName(base);
            if (::mount("tmpfs", disk.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") != 0)
                QSKIP("no small memory disk could be mounted here");
            unmount.path = disk;
        }
        const QString folder = base + QStringLiteral("/locked");
        const QString path = folder + QStringLiteral("/settings.ini");
        QVERIFY(veyra::test::writeFile(path, before));
        const QByteArray folderName = QFile::encodeName(folder);
        const QByteArray fileName = QFile::encodeName(path);
        const bool asNobody = ::geteuid() == 0;
        QString program = QCoreApplication::applicationFilePath();
        if (asNobody) {
            const QString closed = folderOthersCannotEnter(QFileInfo(m_dir.path()).absolutePath());
            if (!closed.isEmpty())
                QSKIP(qPrintable(closed + QStringLiteral(" keeps nobody out of the test's folder")));
            QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
            QCOMPARE(::chown(folderName.constData(), kNobody, kNobody), 0);
            QCOMPARE(::chown(fileName.constData(), kNobody, kNobody), 0);
            // The build tree may lie in a folder only root may enter; a copy beside the settings folder
            // is within nobody's reach.
            program = m_dir.filePath(QStringLiteral("writer"));
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
            QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
        }
        QCOMPARE(::chmod(fileName.constData(), mode_t(fileMode)), 0);
        QCOMPARE(::chmod(folderName.constData(), 0500), 0);
        if (fullDisk) {
            // Every page left taken by another file.
            const int filler = ::open(QFile::encodeName(base + QStringLiteral("/filler")).constData(),
                                      O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(filler >= 0);
            const QByteArray page(4096, 'f');
            while (::write(filler, page.constData(), size_t(page.size())) > 0) {
            }
            QCOMPARE(errno, ENOSPC);
            ::close(filler);
        }
        struct stat old {};
        QCOMPARE(::stat(fileName.constData(), &old), 0);

        QProcess writer;
        writer.setChildProcessModifier([asNobody, spaceForBytes] {
            if (asNobody &&
                (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(127);
            if (spaceForBytes >= 0) {
                // Past the limit a write fails with EFBIG, as with ENOSPC on a full disk, instead of
                // the signal ending the writer.
                ::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limit { rlim_t(spaceForBytes), rlim_t(spaceForBytes) };
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
            }
        });
        writer.start(program, veyra::test::profileWriterArguments(path, QStringLiteral("opacity"), 1));
        const bool finished = writer.waitForStarted(30000) && writer.write(veyra::test::kWriterGo) > 0 &&
                              writer.waitForFinished(30000);
        ::chmod(folderName.constData(), 0700);
        QVERIFY2(finished, qPrintable(writer.errorString()));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);

        QCOMPARE(writer.exitCode(), written ? 0 : 2);
        QCOMPARE(veyra::test::readFile(path), after);
        struct stat now {};
        QCOMPARE(::stat(fileName.constData(), &now), 0);
        QCOMPARE(now.st_ino, old.st_ino);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("settings.ini")});
    }

    // Something other than a file at the settings path: never opened, so nothing hangs on a FIFO or
    // reads a device without end; it reads as a missing file and a write fails and leaves it be.
    void aPathThatIsNoRegularFileIsNeverOpened_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO in place of the file is never opened") << "fifo";
        QTest::newRow("a symbolic link to a FIFO is never followed into it") << "link to fifo";
        QTest::newRow("a symbolic link to a device that never ends is never read") << "link to device";
        QTest::newRow("a folder in place of the file reads as a missing file") << "folder";
    }

    void aPathThatIsNoRegularFileIsNeverOpened() {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(settingsPath());
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("fifo")));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (kind == QLatin1String("link to fifo")) {
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            QCOMPARE(::symlink(fifo.constData(), path.constData()), 0);
        } else if (kind == QLatin1String("link to device")) {
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        } else {
            QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("settings.ini")));
        }
        struct stat before {};
        QCOMPARE(::lstat(path.constData(), &before), 0);
        const QStringList entriesBefore = folderEntries();

        struct Outcome {
            bool exists = true;
            QString read;
            bool written = true;
        };
        auto outcome = std::async(std::launch::async, [file = settingsPath()] {
            Outcome result;
            result.exists = ProfileSnapshot::load(file).exists();
            result.read = readProfileString(file, kSection, QStringLiteral("gaugeSize"));
            result.written =
                writeProfileString(file, kSection, QStringLiteral("gaugeSize"), QStringLiteral("40"));
            return result;
        });
        bool hung = false;
        // A reader stuck on a FIFO is let go by a writer that opens the other end and closes it again.
        while (outcome.wait_for(hung ? 100ms : 30s) != std::future_status::ready) {
            hung = true;
            for (const QByteArray &end : {path, fifo}) {
                const int fd = ::open(end.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
        }
        QVERIFY2(!hung, "reading or writing the settings path waited on it");
        const Outcome result = outcome.get();
        QVERIFY(!result.exists);
        QCOMPARE(result.read, QString());
        QVERIFY(!result.written);
        struct stat after {};
        QCOMPARE(::lstat(path.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(folderEntries(), entriesBefore);
    }

    // Something planted at the lock path: a link must not make the write create a file, or lock one,
    // wherever it points, and nothing there may hold the write up. The write fails and says why.
    void aLockPathThatIsNoPlainFileFailsTheWrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a symbolic link to a file that does not exist yet creates nothing there")
            << "link to missing file"
            << "is a symbolic link";
        QTest::newRow("a symbolic link to another file leaves that file alone") << "link to file"
                                                                                << "is a symbolic link";
        QTest::newRow("a folder at the lock path fails the write at once") << "folder"
                                                                           << "is a folder";
        QTest::newRow("a FIFO at the lock path does not hold the write up") << "fifo"
                                                                            << "is not a plain file";
    }

    void aLockPathThatIsNoPlainFileFailsTheWrite() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString target = elsewhere + QStringLiteral("/target");
        const QByteArray targetContent("another program's file\n");
        if (kind == QLatin1String("link to file")) QVERIFY(veyra::test::writeFile(target, targetContent));
        const QByteArray before("[Software\\Veyra]\ngaugeSize=25\n");
        QVERIFY(veyra::test::writeFile(settingsPath(), before));
        const QString lockPath = settingsPath() + QStringLiteral(".lock");
        const QByteArray lockName = QFile::encodeName(lockPath);
        if (kind.startsWith(QLatin1String("link")))
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), lockName.constData()), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(lockPath));
        else
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        const QStringList entriesBefore = folderEntries();

        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^Settings not saved: the lock file .*settings\\.ini\\.lock ") +
                               QRegularExpression::escape(reason) + u'$'));
        QVERIFY(
            !writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), QStringLiteral("40")));

        QCOMPARE(veyra::test::readFile(settingsPath()), before);
        QCOMPARE(folderEntries(), entriesBefore);
        QCOMPARE(
            QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            kind == QLatin1String("link to file") ? QStringList{QStringLiteral("target")} : QStringList());
        if (kind == QLatin1String("link to file")) QCOMPARE(veyra::test::readFile(target), targetContent);
    }

    void aWriteToAFolderInPlaceOfTheFileFails() {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("settings.ini")));
        QVERIFY(
            !writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));
        QVERIFY(QFileInfo(settingsPath()).isDir());
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("settings.ini")});
    }
};

int main(int argc, char **argv) {
    if (const std::optional<int> writerExit = veyra::test::runProfileWriterIfAsked(argc, argv))
        return *writerExit;
    QCoreApplication app(argc, argv);
    ProfileBadInputTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "profile_bad_input_test.moc"
