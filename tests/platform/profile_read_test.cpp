// Reading one value from a profile file, the way a Windows profile file is read.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/profile_file.h"
#include "support/test_support.h"
#include "utf16_text.h"

using veyra::platform::kProfileValueMaxChars;
using veyra::platform::ProfileSnapshot;
using veyra::platform::readProfileString;
using veyra::test::ByteOrder;

// Each data row is read twice, once through readProfileString and once through a freshly loaded
// ProfileSnapshot, and both must give the expected string.
class ProfileReadTest : public QObject {
    Q_OBJECT

private:
    // Every row rewrites the same settings.ini in this folder before reading it.
    QTemporaryDir m_dir;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // content is the raw file bytes, section and key are the names asked for, and expected is what
    // both read paths must return.
    void readsTheValueOfTheFirstMatchingKey_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // The header ends in LF only; most rows append their key lines to it.
        const QByteArray veyra = "[Software\\Veyra]\n";
        QTest::newRow("a section name matches without regard to case") << veyra + "gaugeSize=40\n"
                                                                       << "SOFTWARE\\veyra"
                                                                       << "gaugeSize"
                                                                       << "40";
        QTest::newRow("a key name matches without regard to case") << veyra + "gaugeSize=40\n"
                                                                   << "Software\\Veyra"
                                                                   << "GAUGESIZE"
                                                                   << "40";
        // Spaces and tabs are trimmed from both sides of the key name and of the value, so "
        // \tgaugeSize \t=  40 \t" yields key gaugeSize and value 40.
        QTest::newRow("blanks around a key name and around its value are ignored")
            << veyra + "  \tgaugeSize \t=  40 \t\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        QTest::newRow("blanks inside the brackets around a section name are ignored")
            << QByteArray("  [  Software\\Veyra \t]\ngaugeSize=40\n") << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // The requested names are trimmed too, so " Software\\Veyra " and "\tgaugeSize " find the
        // plain names.
        QTest::newRow("blanks around the asked-for names are ignored") << veyra + "gaugeSize=40\n"
                                                                       << " Software\\Veyra "
                                                                       << "\tgaugeSize "
                                                                       << "40";
        // Only outer blanks are trimmed: " times  new roman " becomes "times  new roman" with both
        // inner spaces kept.
        QTest::newRow("blanks inside a value are kept") << veyra + "prefsFont = times  new roman \n"
                                                        << "Software\\Veyra"
                                                        << "prefsFont"
                                                        << "times  new roman";
        // The quotes are removed only when the first and last characters are the same quote. The
        // backslashes are plain characters in the file and are kept as they are, with no escaping.
        QTest::newRow("double quotes around the whole value are dropped")
            << veyra + "openFile=\"C:\\a b\\c.txt\"\n"
            << "Software\\Veyra"
            << "openFile"
            << "C:\\a b\\c.txt";
        QTest::newRow("single quotes around the whole value are dropped")
            << veyra + "openFile='C:\\a b\\c.txt'\n"
            << "Software\\Veyra"
            << "openFile"
            << "C:\\a b\\c.txt";
        // Trimming happens before the quotes are removed, so the blanks inside the quotes stay: "
        // arial " keeps its three spaces.
        QTest::newRow("blanks inside the quotes are kept") << veyra + "prefsFont=\"  arial \"\n"
                                                           << "Software\\Veyra"
                                                           << "prefsFont"
                                                           << "  arial ";
        // A double quote at the start and a single quote at the end do not pair, so both are kept.
        QTest::newRow("mismatched quotes are kept") << veyra + "prefsFont=\"arial'\n"
                                                    << "Software\\Veyra"
                                                    << "prefsFont"
                                                    << "\"arial'";
        QTest::newRow("a quote only at the start is kept") << veyra + "prefsFont=\"arial\n"
                                                           << "Software\\Veyra"
                                                           << "prefsFont"
                                                           << "\"arial";
        // A lone " is both first and last character but is kept, so removing quotes needs at least
        // two characters.
        QTest::newRow("a single quote character alone is kept") << veyra + "prefsFont=\"\n"
                                                                << "Software\\Veyra"
                                                                << "prefsFont"
                                                                << "\"";
        QTest::newRow("quotes inside the value are kept") << veyra + "dblClickCommand=run \"a b\" now\n"
                                                          << "Software\\Veyra"
                                                          << "dblClickCommand"
                                                          << "run \"a b\" now";
        // The line is split at its first '=' only: dblClickCommand=a=b gives a=b.
        QTest::newRow("a value may hold an equals sign") << veyra + "dblClickCommand=a=b\n"
                                                         << "Software\\Veyra"
                                                         << "dblClickCommand"
                                                         << "a=b";
        // A missing section, a missing key and an empty value all read as the same empty string.
        QTest::newRow("a missing section reads as empty") << veyra + "gaugeSize=40\n"
                                                          << "Software\\Other"
                                                          << "gaugeSize"
                                                          << "";
        QTest::newRow("a missing key reads as empty") << veyra + "gaugeSize=40\n"
                                                      << "Software\\Veyra"
                                                      << "opacity"
                                                      << "";
        QTest::newRow("an empty value reads as empty") << veyra + "gaugeSize=\nopacity=70\n"
                                                       << "Software\\Veyra"
                                                       << "gaugeSize"
                                                       << "";
        // Removing the quotes from "" leaves nothing, so the value reads as empty.
        QTest::newRow("a value of two quotes reads as empty") << veyra + "gaugeSize=\"\"\n"
                                                              << "Software\\Veyra"
                                                              << "gaugeSize"
                                                              << "";
        QTest::newRow("a key of another section is not found")
            << QByteArray("[Other]\nopacity=10\n") + veyra + "gaugeSize=40\n"
            << "Software\\Veyra"
            << "opacity"
            << "";
        // Lines before the first header belong to no section, so gaugeSize=10 is not found under
        // Software\\Veyra.
        QTest::newRow("keys above the first section belong to no section")
            << QByteArray("gaugeSize=10\n") + veyra + "opacity=40\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "";
        // Keys compare without regard to case, so GAUGESIZE=50 is a duplicate and the first value,
        // 40, is the one read.
        QTest::newRow("the first of two keys with the same name wins")
            << veyra + "gaugeSize=40\nGAUGESIZE=50\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // The second [software\\veyra] header matches the same name, but its opacity is not found,
        // so the search stays in the first section with that name.
        QTest::newRow("only the first of two sections with the same name is searched")
            << veyra + "gaugeSize=40\n[software\\veyra]\nopacity=50\n"
            << "Software\\Veyra"
            << "opacity"
            << "";
        // A bare "gaugeSize" line is the key itself with an empty value. It comes first, so the
        // search stops before gaugeSize=40.
        QTest::newRow("a line without an equals sign is that key with an empty value")
            << veyra + "gaugeSize\ngaugeSize=40\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "";
        QTest::newRow("a line without an equals sign does not hide the keys after it")
            << veyra + "noequals\ngaugeSize=40\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // ";gaugeSize" and "# gaugeSize" are keys that keep those leading characters, so they do
        // not match gaugeSize.
        QTest::newRow("a commented-out key does not hide the real one")
            << veyra + ";gaugeSize=10\n# gaugeSize=20\ngaugeSize=40\n"
            << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // Asking for ";gaugeSize" finds that line, so ';' gets no special treatment as a comment
        // marker.
        QTest::newRow("a comment line is an ordinary line whose key starts with the semicolon")
            << veyra + ";gaugeSize=10\n"
            << "Software\\Veyra"
            << ";gaugeSize"
            << "10";
        // Without ']' the line is not a header, so gaugeSize=40 falls before any section.
        QTest::newRow("a header without its closing bracket opens no section")
            << QByteArray("[Software\\Veyra\ngaugeSize=40\n") << "Software\\Veyra"
            << "gaugeSize"
            << "";
        QTest::newRow("a CRLF file reads without the carriage returns")
            << QByteArray("[Software\\Veyra]\r\ngaugeSize=40\r\nopacity=\"70\"\r\n") << "Software\\Veyra"
            << "opacity"
            << "70";
        // Each lone CR ends a line, giving the header, then k=1, then j=2.
        QTest::newRow("a lone CR ends a line as LF does")
            << QByteArray("[Software\\Veyra]\rk=1\rj=2\r") << "Software\\Veyra"
            << "j"
            << "2";
        QTest::newRow("the first key of a file broken by lone CRs is found too")
            << QByteArray("[Software\\Veyra]\rk=1\rj=2\r") << "Software\\Veyra"
            << "k"
            << "1";
        QTest::newRow("a lone CR among LF breaks ends a line too") << veyra + "gaugeSize=40\ropacity=70\n"
                                                                   << "Software\\Veyra"
                                                                   << "opacity"
                                                                   << "70";
        // In "\r\r\n" the first CR ends the header line and the CRLF ends an empty line of its
        // own, so opacity is still found.
        QTest::newRow("a CR right before a CRLF break ends a line of its own")
            << QByteArray("[Software\\Veyra]\r\r\nopacity=70\r\n") << "Software\\Veyra"
            << "opacity"
            << "70";
        // The last line has no break after it, and headers split by lone CRs still switch
        // sections, so 70 from the second section wins over 10.
        QTest::newRow("a section header after a lone CR opens its section")
            << QByteArray("[Other]\ropacity=10\r[Software\\Veyra]\ropacity=70") << "Software\\Veyra"
            << "opacity"
            << "70";
        // The UTF-8 byte-order mark at the very start is dropped, so the first line is still read
        // as a header.
        QTest::newRow("a UTF-8 byte-order mark before the first header is skipped")
            << QByteArray("\xEF\xBB\xBF[Software\\Veyra]\r\ngaugeSize=40\r\n") << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // The same prefsFont key also appears under [Other], so a decoded file must still pick the
        // right section.
        const QString unicodeFile = QString::fromUtf8(
            "[Other]\r\nprefsFont=arial\r\n[Software\\Veyra]\r\nprefsFont=Ünïcödé \xF0\x9F\x8C\x8D\r\n");
        QTest::newRow("a UTF-16 little-endian file with its byte-order mark is decoded")
            << veyra::test::utf16WithMark(unicodeFile, ByteOrder::LittleEndian) << "Software\\Veyra"
            << "prefsFont" << QString::fromUtf8("Ünïcödé \xF0\x9F\x8C\x8D");
        QTest::newRow("a UTF-16 big-endian file with its byte-order mark is decoded")
            << veyra::test::utf16WithMark(unicodeFile, ByteOrder::BigEndian) << "Software\\Veyra"
            << "prefsFont" << QString::fromUtf8("Ünïcödé \xF0\x9F\x8C\x8D");
        QTest::newRow("UTF-16 names match without regard to case")
            << veyra::test::utf16WithMark(QStringLiteral("[software\\veyra]\r\nGAUGESIZE=40\r\n"),
                                          ByteOrder::LittleEndian)
            << "Software\\Veyra"
            << "gaugeSize"
            << "40";
        // Bytes EF BB BF after the '=' are not at the start of the file, so they decode to U+FEFF
        // and stay in the value.
        QTest::newRow("a value that starts with a zero-width no-break space keeps it")
            << veyra +
                   "prefsFont=\xEF\xBB\xBF"
                   "arial\n"
            << "Software\\Veyra"
            << "prefsFont" << QString(QChar(0xFEFF)) + QStringLiteral("arial");
        // At the start of a later line the mark is part of the key name, and the key is found only
        // when the name asked for includes it.
        QTest::newRow("a key name that starts with a zero-width no-break space is found")
            << veyra +
                   "\xEF\xBB\xBF"
                   "k=1\n"
            << "Software\\Veyra" << QString(QChar(0xFEFF)) + QStringLiteral("k") << "1";
        QTest::newRow("the last line is read without a line break after it") << veyra + "gaugeSize=40"
                                                                             << "Software\\Veyra"
                                                                             << "gaugeSize"
                                                                             << "40";
        // An empty header "[]" asked for with an empty section name yields no value.
        QTest::newRow("an empty section name is never found") << QByteArray("[]\ngaugeSize=40\n") << ""
                                                              << "gaugeSize"
                                                              << "";
        QTest::newRow("an empty key name is never found") << veyra + "=40\n"
                                                          << "Software\\Veyra"
                                                          << ""
                                                          << "";
        // This UTF-8 file has no byte-order mark. Matching ignores case beyond ASCII, so
        // "réglages" finds "Réglages" and "écran" finds "Écran".
        QTest::newRow("names and values in UTF-8 are decoded")
            << QByteArray("[Réglages]\nÉcran=plein écran ✓\n") << "réglages"
            << "écran" << QString::fromUtf8("plein écran ✓");

        // With the limit N = kProfileValueMaxChars (499 by the row names), 600 x's come back as
        // their first 499.
        const QString six = QString(600, u'x');
        QTest::newRow("a 600-character value reads as its first 499 characters")
            << veyra + "openFile=" + six.toUtf8() + "\n"
            << "Software\\Veyra"
            << "openFile" << six.left(kProfileValueMaxChars);
        const QString exact = QString(kProfileValueMaxChars, u'y');
        QTest::newRow("a value of exactly 499 characters reads whole")
            << veyra + "openFile=" + exact.toUtf8() + "\n"
            << "Software\\Veyra"
            << "openFile" << exact;
        // The quotes are removed before the cut: 500 q's inside quotes first become 500 q's, then
        // 499. Cutting the raw 502 characters first would keep the opening quote and lose the
        // closing one.
        const QString quoted = QString(kProfileValueMaxChars + 1, u'q');
        QTest::newRow("a long quoted value is cut after its quotes are dropped")
            << veyra + "openFile=\"" + quoted.toUtf8() + "\"\n"
            << "Software\\Veyra"
            << "openFile" << quoted.left(kProfileValueMaxChars);
        // The limit counts UTF-16 units, as the size check below confirms, and this one character
        // takes two units.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\x8D");  // one character, two UTF-16 units
        // 498 a's put the emoji's two units at places 499 and 500. Keeping 499 units would split
        // the pair, so the whole emoji is dropped and 498 a's remain.
        const QString splitAtCut = QString(kProfileValueMaxChars - 1, u'a') + emoji + QStringLiteral("tail");
        QTest::newRow("an emoji on the 499th and 500th places is left out, not split")
            << veyra + "openFile=" + splitAtCut.toUtf8() + "\n"
            << "Software\\Veyra"
            << "openFile" << QString(kProfileValueMaxChars - 1, u'a');
        // 497 a's put the emoji at places 498 and 499, inside the limit, so it is kept and the
        // tail is cut.
        const QString endsAtCut = QString(kProfileValueMaxChars - 2, u'a') + emoji + QStringLiteral("tail");
        QTest::newRow("an emoji on the 498th and 499th places is kept")
            << veyra + "openFile=" + endsAtCut.toUtf8() + "\n"
            << "Software\\Veyra"
            << "openFile" << QString(kProfileValueMaxChars - 2, u'a') + emoji;
        // 600 é take 1200 bytes in UTF-8, but the result is 499 é, because the cut counts decoded
        // characters and not bytes.
        const QString accents = QString(600, QChar(0x00E9));  // two bytes each in UTF-8
        QTest::newRow("two-byte characters are cut by characters, not bytes")
            << veyra + "prefsFont=" + accents.toUtf8() + "\n"
            << "Software\\Veyra"
            << "prefsFont" << accents.left(kProfileValueMaxChars);
        // 520 € take 1560 bytes, and they too come back as 499 characters.
        const QString euros = QString(520, QChar(0x20AC));  // three bytes each in UTF-8
        QTest::newRow("three-byte characters are cut by characters, not bytes")
            << veyra + "prefsFont=" + euros.toUtf8() + "\n"
            << "Software\\Veyra"
            << "prefsFont" << euros.left(kProfileValueMaxChars);
    }

    // The file is rewritten for each row. Both read paths must agree with expected, and the
    // value's UTF-16 length must stay within kProfileValueMaxChars.
    void readsTheValueOfTheFirstMatchingKey() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(veyra::test::writeFile(settingsPath(), content));

        const QString value = readProfileString(settingsPath(), section, key);
        QCOMPARE(value, expected);
        QCOMPARE(ProfileSnapshot::load(settingsPath()).value(section, key), expected);
        QVERIFY(value.size() <= kProfileValueMaxChars);
    }

    // A missing file reads as empty on both paths, the snapshot reports that it does not exist,
    // and reading does not create the file.
    void readsEmptyFromAMissingFile() {
        const QString missing = m_dir.filePath(QStringLiteral("no-such-file.ini"));
        QCOMPARE(readProfileString(missing, QStringLiteral("Software\\Veyra"), QStringLiteral("gaugeSize")),
                 QString());
        const ProfileSnapshot snapshot = ProfileSnapshot::load(missing);
        QVERIFY(!snapshot.exists());
        QCOMPARE(snapshot.value(QStringLiteral("Software\\Veyra"), QStringLiteral("gaugeSize")), QString());
        QVERIFY(!QFile::exists(missing));
    }

    // A folder named like the settings file is treated as no file at all.
    void readsEmptyFromAFolderInPlaceOfTheFile() {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.ini")));
        const QString folder = m_dir.filePath(QStringLiteral("folder.ini"));
        QVERIFY(!ProfileSnapshot::load(folder).exists());
        QCOMPARE(readProfileString(folder, QStringLiteral("a"), QStringLiteral("b")), QString());
    }

    // Start-up reads every key from one snapshot; a write that lands meanwhile must not make it
    // answer half from the old file and half from the new one.
    void aSnapshotAnswersFromTheFileAsItWasLoaded() {
        // The snapshot is loaded from the first contents, and then the file is overwritten with
        // different values.
        QVERIFY(veyra::test::writeFile(settingsPath(), "[Software\\Veyra]\ngaugeSize=40\nopacity=70\n"));
        const ProfileSnapshot snapshot = ProfileSnapshot::load(settingsPath());
        QVERIFY(snapshot.exists());
        QVERIFY(veyra::test::writeFile(settingsPath(), "[Software\\Veyra]\ngaugeSize=99\nopacity=11\n"));

        // The snapshot still answers 40 and 70, with names matched without regard to case, while
        // readProfileString reads the new 11 from the file.
        QCOMPARE(snapshot.value(QStringLiteral("software\\veyra"), QStringLiteral("GaugeSize")),
                 QStringLiteral("40"));
        QCOMPARE(snapshot.value(QStringLiteral("Software\\Veyra"), QStringLiteral("opacity")),
                 QStringLiteral("70"));
        QCOMPARE(
            readProfileString(settingsPath(), QStringLiteral("Software\\Veyra"), QStringLiteral("opacity")),
            QStringLiteral("11"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(ProfileReadTest)
#include "profile_read_test.moc"
