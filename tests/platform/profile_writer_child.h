#pragma once
// A second process that writes keys to a profile file, for the tests that kill writers or run two at
// once. The test program starts itself again with the arguments below.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace veyra::test {

// "<program> --profile-writer <file> <prefix> <count>": writes <prefix>0 .. <prefix><count-1> into the
// section below, one write each. It prints "ready", waits for a line on its input, and then prints each
// finished index on its own line.
inline const QString kWriterSection = QStringLiteral("Software\\Veyra");
QStringList profileWriterArguments(const QString &filePath, const QString &prefix, int count);
inline const QByteArray kWriterGo = QByteArrayLiteral("go\n");

// Where the many-writes tests keep their file: memory-backed storage when the system has it. A killed
// process loses nothing the kernel already holds, so the outcome is the same as on a disk, but hundreds
// of writes do not each wait for the disk to flush.
QString scratchFolderTemplate();

// Puts the hand-edited settings fixture at path, for the writers to write into; its bytes, or nothing
// when it could not be copied.
QByteArray startFromHandEditedFixture(const QString &path);

// How many rounds or keys a many-writes test runs: the quick number in the test suite, or the number in
// the environment variable, which scripts/soak.sh sets for the long run.
int countFromEnvironment(const char *variable, int quickCount);

// The exit code when this process was started as a writer (after doing the writing), nothing otherwise.
std::optional<int> runProfileWriterIfAsked(int argc, char **argv);

QString writerKey(const QString &prefix, int index);
QString writerValue(const QString &key);

// The indexes a writer reported as finished, in order, from everything it printed.
QList<int> finishedIndexes(const QByteArray &writerOutput);

// The content with every line a writer wrote taken out; any torn or half-written line stays in.
QByteArray withoutWriterLines(const QByteArray &content);

}  // namespace veyra::test
