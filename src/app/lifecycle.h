#pragma once
// Tearing the user interface down, building it again, and the orderly end.
#include <functional>

namespace veyra {

void reloadWidget();
void unloadAllForms(bool endProgram);
// The widget's close: writes its position, then unloads everything and ends the process.
void closeWidget();

// How the process ends at once. Tests replace it so that an end does not take the test runner down.
void setProgramEnder(std::function<void()> ender);
void endProgram();
// Whether an end was asked for (only observable where the ender returns, as in tests).
bool endRequested();
void clearEndRequest();

}  // namespace veyra
