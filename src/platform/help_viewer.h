#pragma once
// Whether some program on this machine opens compiled help (.chm) files. Asking the desktop may take
// seconds, so the question is asked on a thread of its own and the answer kept for the rest of the run.
#include <functional>

namespace veyra::platform {

// Asks the desktop and waits for its answer (a few seconds at most): not for the GUI thread.
bool queryCompiledHelpViewer();

// Starts asking in the background, unless the answer is known or on its way.
void lookUpCompiledHelpViewer();
// Calls `then` on the GUI thread with the answer: at once when it is known, otherwise as soon as it
// comes (asking now if need be), while the GUI thread goes on with its events.
void whenCompiledHelpViewerKnown(std::function<void(bool viewer)> then);

// Asks `query` in place of the desktop from now on (tests stand in a slow desktop with it); an empty
// one restores the desktop. Either way the answer and whatever waits for it are forgotten.
void setCompiledHelpViewerQuery(std::function<bool()> query);

}  // namespace veyra::platform
