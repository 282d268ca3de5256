#pragma once
// The end of the process. Tearing the user interface down and building it again is the program
// host's (app/program_host.h).
#include <functional>

namespace veyra {

// How the process ends at once. Tests replace it so that an end does not take the test runner down.
void setProgramEnder(std::function<void()> ender);
void endProgram();
// Whether an end was asked for (only observable where the ender returns, as in tests).
bool endRequested();
void clearEndRequest();

}  // namespace veyra
