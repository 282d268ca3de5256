#include <sys/inotify.h>
#include <unistd.h>

#include "platform/file_change_watch.h"

namespace veyra::platform {

// Qt's watcher on Linux is inotify; an instance is refused when the user's limit of inotify instances
// (fs.inotify.max_user_instances) is reached, and Qt then polls instead.
bool fileChangeNoticesAvailable() {
    const int probe = ::inotify_init1(IN_CLOEXEC);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

}  // namespace veyra::platform
