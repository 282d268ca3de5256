#pragma once
// The repeating failures already shown (see reportError). The set lasts as long as the process, across
// reloads; a test that reports failures starts with it empty.

namespace veyra {

// Forgets which repeating failures were shown, so that each shows once again.
void forgetShownRepeatingErrors();

}  // namespace veyra
