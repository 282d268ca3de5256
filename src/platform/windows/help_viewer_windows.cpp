#include "platform/help_viewer.h"

namespace veyra::platform {

// Windows opens compiled help itself.
bool queryCompiledHelpViewer() {
    return true;
}

}  // namespace veyra::platform
