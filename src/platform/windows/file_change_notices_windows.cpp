#include "platform/file_change_watch.h"

namespace veyra::platform {

// Qt's watcher on Windows waits on the system's change notifications, which are always there; a path
// that cannot be watched makes addPath fail.
bool fileChangeNoticesAvailable() {
    return true;
}

}  // namespace veyra::platform
