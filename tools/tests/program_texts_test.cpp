// The text files of the program folder: web addresses, the about text and the help in both forms.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "support/test_support.h"

namespace {

// Joins with '/', so `relative` is given without a leading slash.
QString inProgramDir(const QString &relative) {
    return veyra::test::programDir() + QLatin1Char('/') + relative;
}

}  // namespace

class ProgramTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachWebPageHasASecureAddress_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mustContain");
        QTest::newRow("the donation page is on Ko-fi") << "coffee"
                                                       << "ko-fi.com/";
        QTest::newRow("support goes to the issues page") << "support"
                                                         << "/issues";
        QTest::newRow("the latest version downloads the installer") << "latest"
                                                                    << "/Setup.exe";
        QTest::newRow("the chat is on Facebook") << "facebook"
                                                 << "facebook.com/";
        QTest::newRow("the other widgets have a gallery page") << "widgets"
                                                               << "/widgets";
        QTest::newRow("the source is the project repository") << "source"
                                                              << "github.com/";
    }
    void eachWebPageHasASecureAddress() {
        QFETCH(QString, key);
        QFETCH(QString, mustContain);
        // QSettings reads a missing file as empty, so existence is checked first to give a
        // distinct failure.
        QVERIFY(QFile::exists(inProgramDir(QStringLiteral("resources/links.ini"))));
        QSettings links(inProgramDir(QStringLiteral("resources/links.ini")), QSettings::IniFormat);
        // Key in the [links] group, such as coffee=...; an absent key reads as an empty string and
        // fails the https check.
        const QString address = links.value(QStringLiteral("links/") + key).toString();
        QVERIFY2(address.startsWith(QStringLiteral("https://")), qPrintable(key + " = " + address));
        // The fragment may appear anywhere in the address, not only at its end.
        QVERIFY2(address.contains(mustContain), qPrintable(key + " = " + address));
    }

    void theAboutTextIsPlainAsciiWithTheLicence() {
        QFile about(inProgramDir(QStringLiteral("resources/txt/about.txt")));
        QVERIFY(about.open(QIODevice::ReadOnly));
        const QByteArray text = about.readAll();
        // It is read as 8-bit text in the system's code page, so only ASCII reads the same everywhere.
        for (char c : text) QVERIFY2(uchar(c) < 0x80, "about.txt holds a non-ASCII byte");
        // Both words are matched case-sensitively as raw bytes.
        QVERIFY(text.contains("Veyra"));
        QVERIFY(text.contains("MIT"));
    }

    void theCompiledHelpFileIsThere() {
        QFile chm(inProgramDir(QStringLiteral("help/Help.chm")));
        QVERIFY(chm.open(QIODevice::ReadOnly));
        QCOMPARE(chm.read(4), QByteArray("ITSF"));  // the signature of a compiled HTML help file
        // Size in bytes, so a stub holding only the signature fails.
        QVERIFY(chm.size() > 10000);
    }

    void theHelpPagesLinkOnlyToFilesThatExist() {
        const QDir html(inProgramDir(QStringLiteral("help/html")));
        // Only .html files directly inside help/html are listed; subfolders are not searched.
        const QStringList pages = html.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        QVERIFY(pages.size() >= 6);
        // Captures quoted href or src values that contain no '#' or ':', so scheme addresses and
        // anchored links such as "a.html#x" are never checked; href="fonts.html" captures
        // fonts.html.
        const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
        for (const QString &page : pages) {
            QFile file(html.filePath(page));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            auto it = reference.globalMatch(text);
            while (it.hasNext()) {
                const QString target = it.next().captured(1);
                // The relative target is resolved against the html folder, not the working
                // directory.
                QVERIFY2(html.exists(target), qPrintable(page + " refers to a missing " + target));
            }
        }
    }

    void theHelpIndexLeadsToEveryPage() {
        const QDir html(inProgramDir(QStringLiteral("help/html")));
        QFile index(html.filePath(QStringLiteral("index.html")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QByteArray text = index.readAll();
        // Every other page must appear byte for byte as href="name" in the index; single quotes or
        // an added anchor would not count.
        for (const QString &page : html.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            if (page == QStringLiteral("index.html")) continue;
            QVERIFY2(text.contains(("href=\"" + page + "\"").toUtf8()),
                     qPrintable("index.html lacks " + page));
        }
    }
};

QTEST_GUILESS_MAIN(ProgramTextsTest)
#include "program_texts_test.moc"
