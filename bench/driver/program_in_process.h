#pragma once
// The program's start-up run inside the benchmark driver, and its end, for the measurements that need
// its windows in this process.

namespace veyra {
class Program;
}

namespace veyra::bench {

// Needs a QApplication. Runs the start-up with message boxes answered at once and no process exit.
void startProgram();
// Unloads every window and deletes them.
void stopProgram();
// The program of the current run, or nothing; or the "object not set" failure.
Program *runningProgram();
Program &requireProgram();

}  // namespace veyra::bench
