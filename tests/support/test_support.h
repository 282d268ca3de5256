#pragma once
#include <QString>
#include <QStringList>

class QTimer;

namespace veyra::test {
// The build tree's program folder (pictures, sounds, help) that the tests run against.
QString programDir();
// Path of a file in the source tree, for fixtures.
QString sourcePath(const QString &relative);
// Writes bytes to a file, creating its folder; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// Random bytes of every value, NUL and bytes that are never valid UTF-8 included; the same bytes on
// every run.
QByteArray garbage(qsizetype size);
// The texts of the message boxes shown since they were last cleared.
QStringList shownTexts();
// The headless platform cannot raise a window and says so every time; that says nothing about the
// program, so the message is dropped and every other one still reaches the test log.
void muteHeadlessRaiseWarnings();
// Runs one tick of the timer now, as if its interval had passed, whether it runs or not.
void fireTimer(QTimer &timer);
}  // namespace veyra::test

namespace veyra {
class Program;
class ProgramHost;
}  // namespace veyra

namespace veyra::test {
// The test process's program host, made at first use; its settings are the program's.
ProgramHost &host();
// The program of the current run, or nothing; or the "object not set" failure.
Program *runningProgram();
Program &requireProgram();
// The menu's Reload and Close as the program asks its host for them.
void reloadWidget();
void closeWidget();
// Runs the program's start-up inside the test's own event loop (it returns instead of entering the
// loop), with message boxes answered at once and the process end replaced by a flag.
void startProgramInProcess(const QString &commandLine = QString());
// Unloads every form without ending the process.
void stopProgramInProcess();
// Whether the program asked to end since the last start.
bool programEnded();
// The settings file the program uses under the test's private XDG_CONFIG_HOME.
QString settingsFilePath();
}  // namespace veyra::test
