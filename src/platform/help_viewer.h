#pragma once

namespace veyra::platform {

// Whether some program on this machine opens compiled help (.chm) files.
bool canOpenCompiledHelp();

}  // namespace veyra::platform
