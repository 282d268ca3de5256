#pragma once
#include <QString>

namespace veyra {

// The folder holding the program's pictures, sounds and help: the executable's folder in the build
// tree, the installed data folder after an install. No trailing separator.
QString programFolder();
// A file below the program folder, given with "/" separators ("resources/sounds/lock.wav").
QString programFile(const QString &relative);

}  // namespace veyra
