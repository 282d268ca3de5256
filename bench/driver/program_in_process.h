#pragma once
// The program's start-up run inside the benchmark driver, and its end, for the measurements that need
// its windows in this process.

namespace veyra::bench {

// Needs a QApplication. Runs the start-up with message boxes answered at once and no process exit.
void startProgram();
// Unloads every window and deletes them.
void stopProgram();

}  // namespace veyra::bench
