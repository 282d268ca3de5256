// The lenient reading of settings on a desktop whose numbers have a decimal comma: the application takes
// its C locale from the environment, while the settings file always writes numbers with a point.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdlib>

#include "core/numeric_text.h"

using veyra::numericValue;

namespace {

constexpr char kCommaLocale[] = "de_DE.UTF-8";

// Makes the decimal-comma locale available and returns why it is not, or nothing. A system that has not
// generated it gets it compiled from the locale sources (package locales) into a folder of the test's own,
// found through LOCPATH, which needs neither root nor a change to the system.
QString makeCommaLocaleAvailable(const QTemporaryDir &folder) {
    const bool generated = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    std::setlocale(LC_ALL, "C");
    if (generated) return {};
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty()) return QStringLiteral("localedef is missing (package libc-bin)");
    if (!QFileInfo::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")))
        return QStringLiteral("the locale sources are missing (package locales, see scripts/deps.sh)");
    if (!folder.isValid()) return QStringLiteral("no temporary folder for the compiled locale");
    // localedef reports warnings by its exit code even when it has written the locale.
    QProcess::execute(localedef,
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), folder.filePath(QString::fromLatin1(kCommaLocale))});
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    const bool compiled = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    std::setlocale(LC_ALL, "C");
    return compiled ? QString() : QStringLiteral("localedef could not compile %1").arg(kCommaLocale);
}

}  // namespace

class NumericTextLocaleTest : public QObject {
    Q_OBJECT
public:
    explicit NumericTextLocaleTest(QString unavailable) : m_unavailable(std::move(unavailable)) {}

private Q_SLOTS:
    void initTestCase() {
        if (!m_unavailable.isEmpty()) {
            const QString reason = QStringLiteral("%1 is not available: %2").arg(kCommaLocale, m_unavailable);
            // Run as root the test environment can always provide it, so there its absence is a fault.
            if (geteuid() == 0) QFAIL(qPrintable(reason));
            QSKIP(qPrintable(reason));
        }
        // The application has taken the environment's locale, so the C library now reads "12.5" as 12.
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
        QCOMPARE(std::strtod("12.5", nullptr), 12.0);
    }

    void numericValueReadsAPointWhateverTheLocale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("a size of 12.5 percent keeps its fraction") << "12.5" << 12.5;
        QTest::newRow("a fraction below one is not read as 0") << "0.5" << 0.5;
        QTest::newRow("a negative position keeps its fraction") << "-20.25" << -20.25;
        QTest::newRow("blanks before a fraction with an exponent are skipped") << " 25.0E-1" << 2.5;
        QTest::newRow("the locale's comma is still not a decimal point") << "1,5" << 1.0;
    }
    void numericValueReadsAPointWhateverTheLocale() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(numericValue(text), expected);
    }

private:
    QString m_unavailable;
};

int main(int argc, char **argv) {
    const QTemporaryDir compiledLocales;
    const QString unavailable = makeCommaLocaleAvailable(compiledLocales);
    // As on a German desktop: the application sets the C locale from the environment as it starts.
    qputenv("LC_ALL", kCommaLocale);
    QApplication app(argc, argv);
    NumericTextLocaleTest test(unavailable);
    return QTest::qExec(&test, argc, argv);
}

#include "numeric_text_locale_test.moc"
