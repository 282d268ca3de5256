// Several keys written in one locked, atomic write leave the file exactly as the same single writes.
#include "platform/profile_batch.h"

#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "platform/profile_file.h"
#include "support/test_support.h"

// Declaring the list type as a metatype lets QTest keep it in a data column; addColumn and QFETCH
// for QList<ProfileWrite> need this declaration to compile.
Q_DECLARE_METATYPE(QList<veyra::platform::ProfileWrite>)

using namespace veyra;
using namespace veyra::platform;
using namespace veyra::test;

// Checks writeProfileStrings against sequential writeProfileString calls, against a file that
// already holds what is asked, against a change made by another writer between two calls, and
// against a folder that does not exist.
class ProfileBatchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aBatchEndsLikeItsSingleWrites_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<ProfileWrite>>("writes");
        // One list mixes keys that differ only in case (NEWKEY then newKey), a removal given as
        // std::nullopt, a value holding a line break and a key that starts with '='; the test
        // asserts no outcome for each, only that batch and single writes end alike.
        const QList<ProfileWrite> mixed{{"gaugeSize", "30"},       {"NEWKEY", "a"},
                                        {"opacity", std::nullopt}, {"newKey", "b"},
                                        {"text", "two\nlines"},    {"=bad", "x"}};
        // "<missing>" is only a marker that the test function checks so that it creates no file;
        // it is never written as content.
        QTest::newRow("into a missing file") << QByteArray("<missing>") << mixed;
        QTest::newRow("into an empty file") << QByteArray() << mixed;
        // CRLF breaks, a comment line, a same-named key under another section, a header in other
        // case and blanks around a key all have to survive or change exactly as the single writes
        // leave them.
        QTest::newRow("into a hand-edited file with comments and other sections")
            << QByteArray(
                   "; mine\r\n[Other]\r\ngaugeSize=1\r\n[software\\veyra]\r\n GaugeSize = 9 "
                   "\r\nopacity=5\r\n")
            << mixed;
        // Whether a file comes into being when the list starts with a removal has to match the
        // single writes too, not only the bytes.
        QTest::newRow("a removal first into a missing file")
            << QByteArray("<missing>") << QList<ProfileWrite>{{"opacity", std::nullopt}, {"a", "1"}};
        QTest::newRow("only removals of a missing file")
            << QByteArray("<missing>") << QList<ProfileWrite>{{"opacity", std::nullopt}};
    }
    // Both files start from the same bytes. The single path gets one writeProfileString per entry
    // in list order and the batch path gets one call; existence is compared first, because a
    // missing file on both sides also reads as equal bytes.
    void aBatchEndsLikeItsSingleWrites() {
        QFETCH(QByteArray, before);
        QFETCH(QList<ProfileWrite>, writes);
        QTemporaryDir dir;
        const QString single = dir.filePath("single.ini");
        const QString batch = dir.filePath("batch.ini");
        if (before != "<missing>") {
            QVERIFY(writeFile(single, before));
            QVERIFY(writeFile(batch, before));
        }
        // The header in the hand-edited row is "[software\\veyra]", so this spelling also checks
        // that the section is matched without regard to case.
        const QString section = QStringLiteral("Software\\Veyra");
        // Only the batch result is verified; each single write only provides the expected end
        // state.
        for (const ProfileWrite &write : writes) writeProfileString(single, section, write.key, write.value);
        QVERIFY(writeProfileStrings(batch, section, writes));
        QCOMPARE(QFile::exists(batch), QFile::exists(single));
        QCOMPARE(readFile(batch), readFile(single));
    }

    // Each row asks for what the file already holds: the same values, a key in another case with
    // its current value, or the removal of a key that is absent.
    void aWriteOfWhatTheFileHoldsLeavesItsFolderUntouched_data() {
        QTest::addColumn<QList<ProfileWrite>>("writes");
        QTest::newRow("the same values again")
            << QList<ProfileWrite>{{"formXPos", "9915"}, {"formYPos", "2775"}};
        QTest::newRow("a key in another case with its value") << QList<ProfileWrite>{{"FORMXPOS", "9915"}};
        QTest::newRow("the removal of a key that is not there")
            << QList<ProfileWrite>{{"unhide", std::nullopt}};
    }
    // Creating, removing or renaming an entry updates the folder's modification time, so a time
    // unchanged after the call shows that no lock file and no replacement file were made, even
    // briefly.
    void aWriteOfWhatTheFileHoldsLeavesItsFolderUntouched() {
        QFETCH(QList<ProfileWrite>, writes);
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.ini");
        const QByteArray content("[Software\\Veyra]\r\nformXPos=9915\r\nformYPos=2775\r\n");
        QVERIFY(writeFile(file, content));
        // A time well in the past, so that any file created or removed in the folder would move it.
        const std::filesystem::path folder = dir.path().toStdString();
        const auto past = std::filesystem::last_write_time(folder) - std::chrono::hours(24);
        std::filesystem::last_write_time(folder, past);

        // The call must still report success although it writes nothing.
        QVERIFY(writeProfileStrings(file, QStringLiteral("Software\\Veyra"), writes));

        QCOMPARE(readFile(file), content);
        // No lock file was made and removed beside it, nor a new file put in its place.
        QVERIFY(std::filesystem::last_write_time(folder) == past);
    }

    // In both rows the file no longer holds k=aa. In the first row the file size does not change,
    // so only the content or time stamp shows the change.
    void aValueChangedByAnotherHandIsWrittenAgainThoughTheFileWasSeenHoldingIt_data() {
        QTest::addColumn<QByteArray>("changed");
        QTest::newRow("another value of the same length, in place") << QByteArray("[s]\r\nk=bb\r\n");
        QTest::newRow("the key removed") << QByteArray("[s]\r\n");
    }
    // The first write finds k=aa already there and leaves the file alone. After another hand
    // changes the file, the same request must write k=aa again rather than trust what it saw
    // before.
    void aValueChangedByAnotherHandIsWrittenAgainThoughTheFileWasSeenHoldingIt() {
        QFETCH(QByteArray, changed);
        QTemporaryDir dir;
        const QString file = dir.filePath("settings.ini");
        const QByteArray holding("[s]\r\nk=aa\r\n");
        QVERIFY(writeFile(file, holding));
        // Only a file that has rested is known by its stamp alone: this one was last written an hour ago,
        // so that the other hand's write below cannot share its time stamp.
        const std::filesystem::path path = file.toStdString();
        // The file is back-dated one hour, and the settled age is overridden to one hour below, so
        // this file counts as rested.
        std::filesystem::last_write_time(path,
                                         std::filesystem::last_write_time(path) - std::chrono::hours(1));
        overrideSettledAge(std::chrono::hours(1));
        // The result is kept and checked only after the override is reset, because a failing
        // QVERIFY returns at once and would leave the override in place for later tests.
        const bool written = writeProfileStrings(file, "s", {{"k", "aa"}});
        overrideSettledAge(std::nullopt);
        QVERIFY(written);
        // The file is unchanged here because it already held the requested value.
        QCOMPARE(readFile(file), holding);

        // This rewrite gives the file a current time stamp and contents without k=aa.
        QVERIFY(writeFile(file, changed));
        QVERIFY(writeProfileStrings(file, "s", {{"k", "aa"}}));

        // The value comes back, so the earlier observation did not stop the second write.
        QCOMPARE(readFile(file), holding);
    }

    // When the parent folder is missing, the batch must report failure and leave no file at that
    // path.
    void aBatchIntoAMissingFolderWritesNothing() {
        QTemporaryDir dir;
        QVERIFY(!writeProfileStrings(dir.filePath("no/such.ini"), "s", {{"k", "v"}}));
        QVERIFY(!QFile::exists(dir.filePath("no/such.ini")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot, with each _data slot
// feeding the slot of the same name.
QTEST_MAIN(ProfileBatchTest)
#include "profile_batch_test.moc"
