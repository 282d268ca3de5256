/*
 * Watches the marker's folder through a non-blocking inotify descriptor for files created or moved
 * in. wait loops on poll in 50 ms slices until an event names the marker's file, the file is found
 * to exist, the program ends or the time runs out. The moment returned is when that poll came
 * back.
 */
#include "driver/first_frame_wait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace veyra::bench {

FirstFrameWatch::FirstFrameWatch(const std::string &markerPath) : m_path(markerPath) {
    const std::filesystem::path path(markerPath);
    m_fileName = path.filename().string();
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) throw std::runtime_error("inotify is not available");
    // IN_MOVED_TO also covers a marker written elsewhere and renamed into the folder.
    if (::inotify_add_watch(m_fd, path.parent_path().c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_fd);
        throw std::runtime_error("cannot watch " + path.parent_path().string());
    }
}

FirstFrameWatch::~FirstFrameWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

std::optional<Clock::time_point> FirstFrameWatch::wait(ChildProcess &program,
                                                       std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // Aligned for inotify_event so the casts below read whole events; each read takes as many
    // events as fit.
    alignas(inotify_event) char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd p{m_fd, POLLIN, 0};
        // Short slices only so a program that dies is noticed; the event itself wakes the poll at once.
        const int ready = ::poll(&p, 1, 50);
        const auto now = Clock::now();
        if (ready > 0) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t offset = 0; offset < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                // Events for other files in the same folder, such as other programs' markers, are
                // skipped.
                if (event->len > 0 && m_fileName == event->name) return now;
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        // Checked on every pass, so a marker that exists without a matching event still ends the
        // wait.
        if (std::filesystem::exists(m_path)) return now;
        // Checked after the marker, so a program that paints and then exits at once still counts.
        if (!program.running()) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace veyra::bench
