// Writing one value into a profile file: only that key's line changes.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/profile_file.h"
#include "support/test_support.h"
#include "utf16_text.h"

using veyra::platform::readProfileString;
using veyra::platform::writeProfileString;
using veyra::test::ByteOrder;
using veyra::test::utf16WithMark;

namespace {

const QString kSection = QStringLiteral("Software\\Veyra");

}  // namespace

class ProfileWriteTest : public QObject {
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
        for (const QString &entry : folderEntries()) QFile::remove(m_dir.filePath(entry));
    }

    // Each row gives the starting bytes, the names asked for, the value, whether the call is a
    // removal, the exact bytes expected afterwards and what reading the key back must return.
    void changesOnlyTheKeyLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("readBack");

        // The backslash in kSection is one character, so every header in these rows is written as
        // [Software\Veyra] with a single backslash.
        const QString s = kSection;
        QTest::newRow("an existing value is replaced in its own line")
            << QByteArray("[Software\\Veyra]\nstartup=1\ngaugeSize=25\nopacity=100\n") << s << "gaugeSize"
            << "40" << false << QByteArray("[Software\\Veyra]\nstartup=1\ngaugeSize=40\nopacity=100\n")
            << "40";
        // Section and key match without regard to case. The file's own spelling of the key is
        // kept, while the blanks around the key and value are dropped and the line is rewritten as
        // key=value.
        QTest::newRow("a replaced key keeps the spelling it has in the file")
            << QByteArray("[software\\veyra]\n  GaugeSize = 25 \n") << s << "gaugesize"
            << "40" << false << QByteArray("[software\\veyra]\nGaugeSize=40\n") << "40";
        QTest::newRow("only the first of two keys with the same name is replaced")
            << QByteArray("[Software\\Veyra]\ngaugeSize=25\ngaugeSize=30\n") << s << "gaugeSize"
            << "40" << false << QByteArray("[Software\\Veyra]\ngaugeSize=40\ngaugeSize=30\n") << "40";
        QTest::newRow("the same key in another section is left alone")
            << QByteArray("[Other]\ngaugeSize=25\n[Software\\Veyra]\ngaugeSize=30\n") << s << "gaugeSize"
            << "40" << false << QByteArray("[Other]\ngaugeSize=25\n[Software\\Veyra]\ngaugeSize=40\n")
            << "40";
        // The comment line counts as non-blank, so the new key goes after it, and the two blank
        // lines stay in front of [Other].
        QTest::newRow("a missing key goes after the last non-blank line of its section")
            << QByteArray("[Software\\Veyra]\nstartup=1\n; note\n\n\n[Other]\na=1\n") << s << "opacity"
            << "70" << false
            << QByteArray("[Software\\Veyra]\nstartup=1\n; note\nopacity=70\n\n\n[Other]\na=1\n") << "70";
        QTest::newRow("a missing key in an empty section goes right under its header")
            << QByteArray("[Software\\Veyra]\n\n[Other]\na=1\n") << s << "opacity"
            << "70" << false << QByteArray("[Software\\Veyra]\nopacity=70\n\n[Other]\na=1\n") << "70";
        // The new line first gets a break after "startup=1", then ends in its own break.
        QTest::newRow("a missing key in a last section without a final line break gets its own line")
            << QByteArray("[Software\\Veyra]\nstartup=1") << s << "opacity"
            << "70" << false << QByteArray("[Software\\Veyra]\nstartup=1\nopacity=70\n") << "70";
        QTest::newRow("a missing key joins the first of two sections with the same name")
            << QByteArray("[Software\\Veyra]\na=1\n[Other]\n[SOFTWARE\\VEYRA]\nb=2\n") << s << "opacity"
            << "70" << false
            << QByteArray("[Software\\Veyra]\na=1\nopacity=70\n[Other]\n[SOFTWARE\\VEYRA]\nb=2\n") << "70";
        QTest::newRow("a missing section is added at the end")
            << QByteArray("[Other]\na=1\n") << s << "opacity"
            << "70" << false << QByteArray("[Other]\na=1\n[Software\\Veyra]\nopacity=70\n") << "70";
        QTest::newRow("a missing section starts on a new line when the file does not end in one")
            << QByteArray("[Other]\na=1") << s << "opacity"
            << "70" << false << QByteArray("[Other]\na=1\n[Software\\Veyra]\nopacity=70\n") << "70";
        QTest::newRow("an empty file gets the section and the key")
            << QByteArray() << s << "firstTimeRun"
            << "false" << false << QByteArray("[Software\\Veyra]\nfirstTimeRun=false\n") << "false";
        // The section and key are trimmed before use: " Software\\Veyra\t" becomes the header
        // [Software\Veyra] and " opacity " becomes opacity.
        QTest::newRow("the asked-for names are written without their surrounding blanks")
            << QByteArray() << " Software\\Veyra\t"
            << " opacity "
            << "70" << false << QByteArray("[Software\\Veyra]\nopacity=70\n") << "70";
        // An empty string still writes "openFile=". Only the remove flag, passed on as
        // std::nullopt, deletes the line.
        QTest::newRow("an empty string is written as an empty value, not as a removal")
            << QByteArray("[Software\\Veyra]\nopenFile=a.txt\n") << s << "openFile"
            << "" << false << QByteArray("[Software\\Veyra]\nopenFile=\n") << "";
        QTest::newRow("a missing value removes the key line")
            << QByteArray("[Software\\Veyra]\nstartup=1\nunhide=true\nopacity=70\n") << s << "unhide"
            << "" << true << QByteArray("[Software\\Veyra]\nstartup=1\nopacity=70\n") << "";
        // The key is matched as "UNHIDE" against "unhide", and the header line stays even though
        // the section ends up empty.
        QTest::newRow("removing the only key keeps the section header")
            << QByteArray("[Software\\Veyra]\nunhide=true\n") << s << "UNHIDE"
            << "" << true << QByteArray("[Software\\Veyra]\n") << "";
        QTest::newRow("removing the last line without a line break")
            << QByteArray("[Software\\Veyra]\na=1\nunhide=true") << s << "unhide"
            << "" << true << QByteArray("[Software\\Veyra]\na=1\n") << "";
        QTest::newRow("removing a missing key changes nothing")
            << QByteArray("[Software\\Veyra]\nstartup=1\n") << s << "unhide"
            << "" << true << QByteArray("[Software\\Veyra]\nstartup=1\n") << "";
        QTest::newRow("removing from a missing section changes nothing")
            << QByteArray("[Other]\nunhide=true\n") << s << "unhide"
            << "" << true << QByteArray("[Other]\nunhide=true\n") << "";
        // The break style of the file is reused, so the rewritten line ends in CRLF like its
        // neighbours.
        QTest::newRow("CRLF breaks are kept when a value is replaced")
            << QByteArray("[Software\\Veyra]\r\ngaugeSize=25\r\nopacity=100\r\n") << s << "gaugeSize"
            << "40" << false << QByteArray("[Software\\Veyra]\r\ngaugeSize=40\r\nopacity=100\r\n") << "40";
        QTest::newRow("an added key ends in CRLF in a CRLF file")
            << QByteArray("[Software\\Veyra]\r\nstartup=1\r\n\r\n[Other]\r\n") << s << "opacity"
            << "70" << false << QByteArray("[Software\\Veyra]\r\nstartup=1\r\nopacity=70\r\n\r\n[Other]\r\n")
            << "70";
        QTest::newRow("an added section ends in CRLF in a CRLF file")
            << QByteArray("[Other]\r\na=1") << s << "opacity"
            << "70" << false << QByteArray("[Other]\r\na=1\r\n[Software\\Veyra]\r\nopacity=70\r\n") << "70";
        // Each CR and each LF in the value becomes a space. "x\r\n[" turns into "x  [" with two
        // spaces, and the trailing "\r" becomes a trailing space, which reading back trims away.
        QTest::newRow("a line break in a value cannot add a section or key")
            << QByteArray("[Software\\Veyra]\ndblClickCommand=x\n") << s << "dblClickCommand"
            << "notepad\r\n[Software\\Veyra]\nfirstTimeRun=true\r" << false
            << QByteArray(
                   "[Software\\Veyra]\ndblClickCommand=notepad  [Software\\Veyra] firstTimeRun=true \n")
            << "notepad  [Software\\Veyra] firstTimeRun=true";
        QTest::newRow("a line break in a new key's value cannot add a line either")
            << QByteArray("[Software\\Veyra]\n") << s << "openFile"
            << "a\nopacity=1" << false << QByteArray("[Software\\Veyra]\nopenFile=a opacity=1\n")
            << "a opacity=1";
        // The non-ASCII input goes through QString::fromUtf8, so the expected bytes are the same
        // UTF-8 sequence written into the file.
        QTest::newRow("a value is written as UTF-8")
            << QByteArray("[Software\\Veyra]\n") << s << "prefsFont"
            << QString::fromUtf8("Ünïcödé \xF0\x9F\x8C\x8D") << false
            << QByteArray("[Software\\Veyra]\nprefsFont=Ünïcödé \xF0\x9F\x8C\x8D\n")
            << QString::fromUtf8("Ünïcödé \xF0\x9F\x8C\x8D");
        // Lone CRs count as line breaks here, so "j=2" is found as its own line and nothing else
        // is touched.
        QTest::newRow("a key in a file broken by lone CRs is replaced in its own line")
            << QByteArray("[Software\\Veyra]\rk=1\rj=2\r") << s << "j"
            << "3" << false << QByteArray("[Software\\Veyra]\rk=1\rj=3\r") << "3";
        QTest::newRow("a key added to a file broken by lone CRs ends in a lone CR")
            << QByteArray("[Software\\Veyra]\rk=1\rj=2\r") << s << "opacity"
            << "70" << false << QByteArray("[Software\\Veyra]\rk=1\rj=2\ropacity=70\r") << "70";
        QTest::newRow("a section added to a file broken by lone CRs ends its lines in lone CRs")
            << QByteArray("[Other]\ra=1") << s << "opacity"
            << "70" << false << QByteArray("[Other]\ra=1\r[Software\\Veyra]\ropacity=70\r") << "70";
        // The file breaks its first line with a lone CR but its later lines with LF. The added key
        // ends in LF, following the first LF rather than the earlier CR.
        QTest::newRow("a stray lone CR before the first LF does not set the break of an added key")
            << QByteArray("[Software\\Veyra]\rk=1\nj=2\n") << s << "opacity"
            << "70" << false << QByteArray("[Software\\Veyra]\rk=1\nj=2\nopacity=70\n") << "70";
        QTest::newRow("a key removed from a file broken by lone CRs takes its CR with it")
            << QByteArray("[Software\\Veyra]\rk=1\runhide=true\rj=2\r") << s << "unhide"
            << "" << true << QByteArray("[Software\\Veyra]\rk=1\rj=2\r") << "";
        // A line with no equals sign still counts as a key with that name, and writing to it adds
        // "=x".
        QTest::newRow("a bare key line is rewritten in place")
            << QByteArray("[Software\\Veyra]\nnoequals\nother=1\n") << s << "noequals"
            << "x" << false << QByteArray("[Software\\Veyra]\nnoequals=x\nother=1\n") << "x";
        QTest::newRow("a bare key line matches without regard to case and keeps its spelling")
            << QByteArray("[Software\\Veyra]\r\n  NoEquals \t\r\n") << s << "noequals"
            << "x" << false << QByteArray("[Software\\Veyra]\r\nNoEquals=x\r\n") << "x";
        QTest::newRow("removing a bare key removes its line")
            << QByteArray("[Software\\Veyra]\nnoequals\nother=1\n") << s << "noequals"
            << "" << true << QByteArray("[Software\\Veyra]\nother=1\n") << "";
        // These three bytes are the UTF-8 byte-order mark. It must not become part of the first
        // header, or the section after it would not match.
        const QByteArray utf8Mark("\xEF\xBB\xBF");
        QTest::newRow("a UTF-8 byte-order mark is kept and the section after it is written to")
            << utf8Mark + "[Software\\Veyra]\r\ngaugeSize=25\r\n"
            << s << "gaugeSize"
            << "40" << false << utf8Mark + "[Software\\Veyra]\r\ngaugeSize=40\r\n"
            << "40";
        QTest::newRow("a key added to a file with a UTF-8 byte-order mark joins the section after it")
            << utf8Mark + "[Software\\Veyra]\nstartup=1\n"
            << s << "opacity"
            << "70" << false << utf8Mark + "[Software\\Veyra]\nstartup=1\nopacity=70\n"
            << "70";
        QTest::newRow("a file of only a UTF-8 byte-order mark keeps it before the new section")
            << utf8Mark << s << "opacity"
            << "70" << false << utf8Mark + "[Software\\Veyra]\nopacity=70\n"
            << "70";
        // Both sections hold a prefsFont key, and only the one under [Software\Veyra] may change.
        const QString unicodeBefore = QString::fromUtf8(
            "[Other]\r\nprefsFont=\xF0\x9F\x8C\x8D\r\n[Software\\Veyra]\r\nprefsFont=arial\r\nstartup=1\r\n");
        const QString unicodeAfter = QString::fromUtf8(
            "[Other]\r\nprefsFont=\xF0\x9F\x8C\x8D\r\n[Software\\Veyra]\r\nprefsFont=Ünïcödé\r\nstartup="
            "1\r\n");
        // Two rows are added for each byte order. addRow formats the row name with %s, so the name
        // goes in twice.
        for (const auto &[order, name] : {std::pair{ByteOrder::LittleEndian, "little-endian"},
                                          std::pair{ByteOrder::BigEndian, "big-endian"}}) {
            QTest::addRow("a UTF-16 %s file is written back in UTF-16 %s with its byte-order mark", name,
                          name)
                << utf16WithMark(unicodeBefore, order) << s << "prefsFont" << QString::fromUtf8("Ünïcödé")
                << false << utf16WithMark(unicodeAfter, order) << QString::fromUtf8("Ünïcödé");
            QTest::addRow("a key added to a UTF-16 %s file is in UTF-16 %s too", name, name)
                << utf16WithMark(QStringLiteral("[Software\\Veyra]\r\nstartup=1\r\n"), order) << s
                << "opacity"
                << "70" << false
                << utf16WithMark(QStringLiteral("[Software\\Veyra]\r\nstartup=1\r\nopacity=70\r\n"), order)
                << "70";
        }
        // U+FEFF used as a character: in these rows it is content, not a byte-order mark.
        const QString markCharacter(QChar(0xFEFF));
        QTest::newRow("a key whose name starts with a zero-width no-break space is replaced in its own line")
            << QByteArray(
                   "[Software\\Veyra]\n\xEF\xBB\xBF"
                   "k=1\n")
            << s << markCharacter + "k"
            << "2" << false
            << QByteArray(
                   "[Software\\Veyra]\n\xEF\xBB\xBF"
                   "k=2\n")
            << "2";
        // utf16WithMark puts its own mark first. The extra U+FEFF after it is text and has to
        // survive the rewrite.
        QTest::newRow("a UTF-16 file that starts with a zero-width no-break space keeps it")
            << utf16WithMark(markCharacter + "\r\n[Software\\Veyra]\r\n", ByteOrder::LittleEndian) << s << "k"
            << "1" << false
            << utf16WithMark(markCharacter + "\r\n[Software\\Veyra]\r\nk=1\r\n", ByteOrder::LittleEndian)
            << "1";
        // Everything from the NUL on is dropped, including the line break and the "opacity=1"
        // after it, so only "40" is written.
        QTest::newRow("a NUL ends the value that is written")
            << QByteArray("[Software\\Veyra]\ngaugeSize=25\n") << s << "gaugeSize"
            << QStringLiteral("40") + QChar(u'\0') + QStringLiteral("junk\nopacity=1") << false
            << QByteArray("[Software\\Veyra]\ngaugeSize=40\n") << "40";
        QTest::newRow("a NUL at the start of a value writes an empty value")
            << QByteArray("[Software\\Veyra]\ngaugeSize=25\n") << s << "gaugeSize"
            << QString(QChar(u'\0')) + QStringLiteral("40") << false
            << QByteArray("[Software\\Veyra]\ngaugeSize=\n") << "";
    }

    // Each row writes its starting bytes, makes one call and then checks the exact bytes, the
    // value read back and the folder contents.
    void changesOnlyTheKeyLine() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, remove);
        QFETCH(QByteArray, after);
        QFETCH(QString, readBack);
        QVERIFY(veyra::test::writeFile(settingsPath(), before));

        // The remove flag turns into std::nullopt, which asks for a removal. An empty QString, by
        // contrast, writes an empty value.
        const std::optional<QString> written = remove ? std::nullopt : std::optional<QString>(value);
        QVERIFY(writeProfileString(settingsPath(), section, key, written));

        QCOMPARE(veyra::test::readFile(settingsPath()), after);
        QCOMPARE(readProfileString(settingsPath(), section, key), readBack);
        // Only settings.ini may be left, so any temporary file the write used must be gone once it
        // returns.
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("settings.ini")});
    }

    // A hand-edited file with comments, blank lines, unknown keys and other programs' sections keeps
    // every one of those bytes through a replace, an insert, a removal and a new section.
    void keepsEveryOtherByteOfAHandEditedFile() {
        const QByteArray original = veyra::test::readFile(
            veyra::test::sourcePath(QStringLiteral("tests/platform/fixtures/hand_edited_settings.ini")));
        // This line must be in the fixture exactly as written, or the replace on the expected
        // bytes below would do nothing.
        QVERIFY(original.contains("  gaugeSize = 25\r\n"));
        QVERIFY(veyra::test::writeFile(settingsPath(), original));

        // The four writes run in this order, and each one works on the file the previous one left
        // behind.
        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("gaugeSize"), QStringLiteral("40")));
        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));
        QVERIFY(writeProfileString(settingsPath(), kSection, QStringLiteral("startup"), std::nullopt));
        QVERIFY(writeProfileString(settingsPath(), QStringLiteral("Fresh"), QStringLiteral("k"),
                                   QStringLiteral("v")));

        // The expected bytes come from applying the same four edits to the original bytes by hand.
        QByteArray expected = original;
        expected.replace("  gaugeSize = 25\r\n", "gaugeSize=40\r\n");
        expected.replace("\t; indented comment inside the section\r\n",
                         "\t; indented comment inside the section\r\nopacity=70\r\n");
        // The removal takes the whole line with its CRLF, leaving no blank line behind.
        expected.replace("startup=1\r\n", "");
        // The new section goes at the end of the file in the file's CRLF style.
        expected += "[Fresh]\r\nk=v\r\n";
        QCOMPARE(veyra::test::readFile(settingsPath()), expected);
        // The same key name in another program's section is read back unchanged after all four
        // writes.
        QCOMPARE(
            readProfileString(settingsPath(), QStringLiteral("Other Program"), QStringLiteral("gaugeSize")),
            QStringLiteral("77"));
    }

    // With no file yet, the file is created and LF is used, since there is no existing break to
    // follow.
    void createsAMissingFileInAnExistingFolder() {
        QVERIFY(!QFile::exists(settingsPath()));
        QVERIFY(writeProfileString(settingsPath(), kSection, QStringLiteral("firstTimeRun"),
                                   QStringLiteral("false")));
        QCOMPARE(veyra::test::readFile(settingsPath()),
                 QByteArray("[Software\\Veyra]\nfirstTimeRun=false\n"));
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("settings.ini")});
    }

    // A removal from a missing file still reports success but leaves the folder empty.
    void removingFromAMissingFileCreatesNothing() {
        QVERIFY(writeProfileString(settingsPath(), kSection, QStringLiteral("unhide"), std::nullopt));
        QVERIFY(folderEntries().isEmpty());
    }

    void keepsTheFilePermissions() {
        // Owner read/write with group read only, a mode that a newly created file would not
        // normally get, so the rewrite must carry it over.
        QVERIFY(veyra::test::writeFile(settingsPath(), "[Software\\Veyra]\n"));
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(settingsPath(), permissions));
        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));
        // The "user" bits say what this process may do, not what the file grants; leave them out.
        const auto granted = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // Only the owner, group and other bits are compared.
        QCOMPARE(QFile::permissions(settingsPath()) & granted, permissions);
    }

    // The written file is a new one, made by this process; it must still be the file of whoever owned
    // the old one, with the same rights, or its owner could no longer save a setting.
    void keepsTheOwnerGroupAndModeOfTheFile_data() {
        // The row says whether the file is handed to another user with chown before the write.
        QTest::addColumn<bool>("ownedByAnotherUser");
        QTest::addColumn<int>("mode");
        QTest::newRow("a file of another user keeps its owner and group") << true << 0644;
        QTest::newRow("a file of another user that only they may read keeps its owner and mode")
            << true << 0600;
        QTest::newRow("a group-writable file keeps its mode") << false << 0660;
        QTest::newRow("a file only its owner may read and write keeps its mode") << false << 0600;
    }

    void keepsTheOwnerGroupAndModeOfTheFile() {
        QFETCH(bool, ownedByAnotherUser);
        QFETCH(int, mode);
        // Only root may change a file's owner, so those rows are skipped for any other user.
        if (ownedByAnotherUser && ::geteuid() != 0) QSKIP("only root may give a file to another user");
        // The POSIX calls below need the path in the local 8-bit encoding.
        const QByteArray path = QFile::encodeName(settingsPath());
        QVERIFY(veyra::test::writeFile(settingsPath(), "[Software\\Veyra]\nopacity=10\n"));
        if (ownedByAnotherUser) QCOMPARE(::chown(path.constData(), 4242, 4343), 0);
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        // The file's inode, owner, group and mode are recorded before the write so they can be
        // compared afterwards.
        struct stat before {};
        QCOMPARE(::stat(path.constData(), &before), 0);

        QVERIFY(
            writeProfileString(settingsPath(), kSection, QStringLiteral("opacity"), QStringLiteral("70")));

        struct stat after {};
        QCOMPARE(::stat(path.constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);  // the file was replaced, not written in place
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits from st_mode.
        QCOMPARE(after.st_mode & 07777, mode_t(mode));
        QCOMPARE(veyra::test::readFile(settingsPath()), QByteArray("[Software\\Veyra]\nopacity=70\n"));
    }

    // Each row has a name that, once written, would not read back as this same key. Examples are
    // an equals sign, a header-like name and a line break.
    void refusesNamesThatWouldReadBackAsOtherLines_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("an empty key name") << kSection << "";
        QTest::newRow("a key name of blanks only") << kSection << "  ";
        QTest::newRow("an empty section name") << ""
                                               << "opacity";
        QTest::newRow("a key name with an equals sign") << kSection << "a=b";
        QTest::newRow("a key name that would read as a section header") << kSection << "[Other]";
        QTest::newRow("a key name with a line break") << kSection << "a\nb";
        QTest::newRow("a section name with a line break") << "Software\r\nVeyra"
                                                          << "opacity";
    }

    // A refused name makes the call return false and leaves every byte of the file as it was.
    void refusesNamesThatWouldReadBackAsOtherLines() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        const QByteArray before("[Software\\Veyra]\nopacity=70\n");
        QVERIFY(veyra::test::writeFile(settingsPath(), before));
        QVERIFY(!writeProfileString(settingsPath(), section, key, QStringLiteral("1")));
        QCOMPARE(veyra::test::readFile(settingsPath()), before);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the test runs without a GUI.
QTEST_GUILESS_MAIN(ProfileWriteTest)
#include "profile_write_test.moc"
