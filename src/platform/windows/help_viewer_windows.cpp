#include "platform/help_viewer.h"

namespace veyra::platform {

// Windows opens compiled help itself.
bool canOpenCompiledHelp() {
    return true;
}

}  // namespace veyra::platform
