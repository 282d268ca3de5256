#pragma once
// The start-up sequence that every launch and every reload runs.
#include <QString>

namespace veyra {

class Program;

int runProgram(int argc, char **argv);
void runMainRoutine();
void loadPictures();
void handleUnhideMode(const QString &commandLine);
void configureTimers(Program &program);

// The command line after the program name, as start-up reads it.
void setCommandLine(const QString &text);

}  // namespace veyra
