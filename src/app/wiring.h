#pragma once

namespace veyra {

// Connects the features to each other and to the program: failure messages to message boxes, and every
// program hook to what answers it. Start-up runs this first; running it again changes nothing.
void wireProgram();

}  // namespace veyra
