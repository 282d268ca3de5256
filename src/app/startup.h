#pragma once
// The start-up sequence that every launch and every reload runs.
#include <QString>

namespace veyra {

class Program;

// Makes the application and the program host and runs the program until it ends.
int runProgram(int argc, char **argv);
void loadPictures();
void configureTimers(Program &program);

}  // namespace veyra
