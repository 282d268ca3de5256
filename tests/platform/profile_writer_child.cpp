/*
 * Helpers for tests that run separate writer processes against one profile file.
 * profileWriterArguments builds the command line that runProfileWriterIfAsked recognises, and
 * runProfileWriterIfAsked returns std::nullopt for any other command line. A writer prints
 * "ready", waits for a line on stdin, then writes count keys and prints each finished index.
 * finishedIndexes reads those indexes back from output that may be cut short. withoutWriterLines
 * strips the key=value of key lines so the rest can be compared with the fixture.
 */
#include "profile_writer_child.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <cstring>

#include "platform/profile_file.h"
#include "support/test_support.h"

namespace veyra::test {

namespace {

const char *const kWriterFlag = "--profile-writer";

// Flushing after every line lets the other process see each report as soon as it is made.
void report(const QByteArray &line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

QStringList profileWriterArguments(const QString &filePath, const QString &prefix, int count) {
    return {QString::fromLatin1(kWriterFlag), filePath, prefix, QString::number(count)};
}

QString scratchFolderTemplate() {
    // /dev/shm is used when it is a writable folder, otherwise the system temp folder. The
    // trailing XXXXXX is the placeholder a temporary-folder template needs.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/veyra-profile-XXXXXX");
}

QByteArray startFromHandEditedFixture(const QString &path) {
    const QByteArray original =
        readFile(sourcePath(QStringLiteral("tests/platform/fixtures/hand_edited_settings.ini")));
    // An empty array signals that the fixture could not be written.
    return writeFile(path, original) ? original : QByteArray();
}

QString writerKey(const QString &prefix, int index) {
    return prefix + QString::number(index);
}

QString writerValue(const QString &key) {
    return QStringLiteral("value of ") + key;
}

int countFromEnvironment(const char *variable, int quickCount) {
    bool isNumber = false;
    const int count = qEnvironmentVariableIntValue(variable, &isNumber);
    // The quick count is used when the variable is missing, not a number, or not above zero.
    return isNumber && count > 0 ? count : quickCount;
}

std::optional<int> runProfileWriterIfAsked(int argc, char **argv) {
    // argc is 5 for the program name plus the four arguments from profileWriterArguments.
    if (argc != 5 || std::strcmp(argv[1], kWriterFlag) != 0) return std::nullopt;
    QCoreApplication app(argc, argv);
    const QString filePath = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    // A count that is not a number becomes 0, and then no keys are written.
    const int count = QByteArray(argv[4]).toInt();
    report("ready");
    // Waiting for the test's go lets two writers start at the same moment.
    char go[8] = {};
    // If stdin closes before the go line arrives, the writer exits with 3 without writing.
    if (!std::fgets(go, sizeof go, stdin)) return 3;
    for (int i = 0; i < count; ++i) {
        const QString key = writerKey(prefix, i);
        if (!platform::writeProfileString(filePath, kWriterSection, key, writerValue(key))) {
            report("failed " + QByteArray::number(i));
            return 2;
        }
        report(QByteArray::number(i));
    }
    return 0;
}

QList<int> finishedIndexes(const QByteArray &writerOutput) {
    QList<int> indexes;
    const QList<QByteArray> lines = writerOutput.split('\n');
    // The last piece has no line break after it: a report the kill cut short, or nothing.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        bool isNumber = false;
        const int index = lines[i].toInt(&isNumber);
        if (isNumber) indexes << index;
    }
    return indexes;
}

QByteArray withoutWriterLines(const QByteArray &content) {
    // \1 requires the value to repeat the key's own name. The optional \r covers CRLF files, since
    // splitting on LF leaves each CR at the line end.
    static const QRegularExpression writerLine(QStringLiteral("^(\\w+)=value of \\1\\r?$"));
    QList<QByteArray> kept;
    for (const QByteArray &line : content.split('\n'))
        if (!writerLine.match(QString::fromUtf8(line)).hasMatch()) kept << line;
    return kept.join('\n');
}

}  // namespace veyra::test
