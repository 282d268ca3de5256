// Files a settings file can turn into: random bytes, a huge file, a read-only file, a missing folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/profile_file.h"
#include "support/test_support.h"

using veyra::platform::kProfileValueMaxChars;
using veyra::platform::ProfileSnapshot;
using veyra::platform::readProfileString;
using veyra::platform::writeProfileString;

namespace {

const QString kSection = QStringLiteral("Software\\Veyra");

// Every key the program reads at start-up.
const QStringList kStartupKeys = {"startup",
                                  "gaugeFunctions",
                                  "planetSelection",
                                  "enableTooltips",
                                  "enableBalloonTooltips",
                                  "showTaskbar",
                                  "gaugeSize",
                                  "scrollWheelDirection",
                                  "aspectHidden",
                                  "widgetPosition",
                                  "widgetLandscape",
                                  "widgetPortrait",
                                  "landscapeHoffset",
                                  "landscapeYoffset",
                                  "portraitHoffset",
                                  "portraitYoffset",
                                  "vLocationPercPrefValue",
                                  "hLocationPercPrefValue",
                                  "prefsFont",
                                  "prefsFontSize",
                                  "prefsFontItalics",
                                  "prefsFontColour",
                                  "enableSounds",
                                  "debug",
                                  "dblClickCommand",
                                  "openFile",
                                  "defaultEditor",
                                  "maximiseFormX",
                                  "maximiseFormY",
                                  "lastSelectedTab",
                                  "skinTheme",
                                  "windowLevel",
                                  "preventDragging",
                                  "opacity",
                                  "widgetHidden",
                                  "hidingTime",
                                  "ignoreMouse",
                                  "firstTimeRun",
                                  "unhide",
                                  "formXPos",
                                  "formYPos"};

// Random bytes of every value, NUL and bytes that are never valid UTF-8 included; the same bytes on
// every run.
QByteArray garbage(qsizetype size) {
    QRandomGenerator generator(20240917);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(generator.bounded(256));
    return bytes;
}

}  // namespace

class ProfileBadInputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QStringList folderEntries() const {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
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
        for (const QString &key : kStartupKeys) {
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

    // A settings file grown to 10 MB must not slow the start-up read down: one load and every key in
    // well under a second, wherever the bulk of the file sits.
    void readsEveryKeyOfATenMegabyteFileInUnderASecond_data() {
        QTest::addColumn<QByteArray>("content");
        QByteArray ownKeys;
        for (const QString &key : kStartupKeys)
            ownKeys += key.toUtf8() + "=value of " + key.toUtf8() + "\r\n";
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

    void readsEveryKeyOfATenMegabyteFileInUnderASecond() {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() >= 10 * 1024 * 1024);
        QVERIFY(veyra::test::writeFile(settingsPath(), content));

        QElapsedTimer timer;
        timer.start();
        const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
        QStringList values;
        for (const QString &key : kStartupKeys) values << snapshot.value(kSection, key);
        const QString huge = snapshot.value(kSection, QStringLiteral("huge"));
        const qint64 elapsedMs = timer.elapsed();

        qInfo("10 MB file: load and %lld reads took %lld ms", qlonglong(kStartupKeys.size() + 1), elapsedMs);
        QVERIFY2(elapsedMs < 1000, qPrintable(QStringLiteral("took %1 ms").arg(elapsedMs)));
        for (qsizetype i = 0; i < kStartupKeys.size(); ++i)
            QCOMPARE(values[i], QStringLiteral("value of ") + kStartupKeys[i]);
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

    void aWriteIntoAFolderItMayNotWriteToFails() {
        const QString folder = m_dir.filePath(QStringLiteral("locked"));
        const QString path = folder + QStringLiteral("/settings.ini");
        const QByteArray before("[Software\\Veyra]\ngaugeSize=25\n");
        QVERIFY(veyra::test::writeFile(path, before));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const bool folderStillWritable = QFileInfo(folder).isWritable();
        bool written = false;
        if (!folderStillWritable)
            written = writeProfileString(path, kSection, QStringLiteral("gaugeSize"), QStringLiteral("40"));
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (folderStillWritable) QSKIP("this user may write into any folder (root)");

        QVERIFY(!written);
        QCOMPARE(veyra::test::readFile(path), before);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("settings.ini")});
    }

    void aWriteToAFolderInPlaceOfTheFileFails() {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("settings.ini")));
        QVERIFY(
            !writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));
        QVERIFY(QFileInfo(settingsPath()).isDir());
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("settings.ini")});
    }
};

QTEST_GUILESS_MAIN(ProfileBadInputTest)
#include "profile_bad_input_test.moc"
