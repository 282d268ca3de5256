/*
 * Starts Xvfb and then xcompmgr as child processes and waits until each can be used. The
 * constructor hands Xvfb the write end of a pipe through -displayfd, reads the display number it
 * chose from the read end, then starts xcompmgr with DISPLAY set to that name and polls the X
 * server until the compositing selection has an owner. Each stage that cannot complete throws, and
 * both programs are looked up on PATH before either is launched.
 */
#include "driver/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace veyra::bench {
namespace {

// Both waits, for the display number and for the compositor, give up after this long.
constexpr auto kServerTimeout = std::chrono::seconds(15);
// Width x height x depth of screen 0, passed to Xvfb's -screen option.
constexpr const char *kScreen = "1920x1200x24";

// Xvfb writes the display number it chose to the descriptor once it accepts connections.
std::string readDisplayNumber(int fd, ChildProcess &server) {
    std::string text;
    const auto deadline = Clock::now() + kServerTimeout;
    while (Clock::now() < deadline && server.running()) {
        pollfd p{fd, POLLIN, 0};
        // Polls 100 ms at a time, so the deadline and the server's exit are checked between polls;
        // a poll that times out or is interrupted just loops.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // End of file or a read error ends the wait; whatever text was read so far is judged
        // below.
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The number is complete once a newline has arrived.
        if (text.find('\n') != std::string::npos) break;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Empty text covers a timeout, a server that exited and a pipe closed without output alike.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("Xvfb did not report a display number");
    return ":" + text;
}

// A compositing manager announces itself by owning the selection _NET_WM_CM_S<screen>.
bool compositorActive(const std::string &display) {
    // xcb_connect hands back a connection object even when connecting fails, which is why the
    // error check comes first and the disconnect below runs in either case.
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    bool active = false;
    if (!xcb_connection_has_error(connection)) {
        // Screen 0 only, the one screen Xvfb is started with.
        const char *atomName = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(atomName)), atomName), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            // A failed request gives a null reply and counts as no compositor, so the caller keeps
            // waiting.
            active = owner && owner->owner != XCB_NONE;
            std::free(owner);
            std::free(atom);
        }
    }
    xcb_disconnect(connection);
    return active;
}

// Takes the environment by value and returns the copy with DISPLAY appended; the caller's vector
// is left as it was.
std::vector<std::string> withDisplay(std::vector<std::string> env, const std::string &display) {
    env.push_back("DISPLAY=" + display);
    return env;
}

}  // namespace

// Tries the PATH directories in order and returns the first executable match; empty components are
// skipped rather than read as the current directory.
std::string findOnPath(const std::string &name) {
    const char *path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

PrivateDisplay::PrivateDisplay(const std::string &logDir, const std::vector<std::string> &baseEnv) {
    const std::string xvfb = findOnPath("Xvfb");
    const std::string xcompmgr = findOnPath("xcompmgr");
    // Both programs are looked up before anything starts, so a missing xcompmgr fails with no Xvfb
    // left running.
    if (xvfb.empty()) throw std::runtime_error("Xvfb is not installed (Debian package xvfb)");
    if (xcompmgr.empty()) throw std::runtime_error("xcompmgr is not installed (Debian package xcompmgr)");

    int fds[2];
    // O_CLOEXEC closes both ends on exec by default; the write end is named as the server's
    // inheritedFd below.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    LaunchRequest server;
    server.argv = {xvfb,        "-displayfd", std::to_string(fds[1]),
                   "-nolisten", "tcp",        "+extension",
                   "Composite", "-screen",    "0",
                   kScreen,     "-noreset"};
    server.env = baseEnv;
    server.logPath = logDir + "/xvfb.log";
    server.inheritedFd = fds[1];
    try {
        // The parent drops its own copy of the write end once the server is launched, so when the
        // server exits the read end reaches end of file.
        m_server = ChildProcess(server);
        ::close(fds[1]);
        m_name = readDisplayNumber(fds[0], m_server);
        ::close(fds[0]);
    } catch (...) {
        ::close(fds[0]);
        // As the exception leaves the constructor, members already set, a started m_server among
        // them, are destroyed.
        throw;
    }

    LaunchRequest compositor;
    compositor.argv = {xcompmgr};
    compositor.env = withDisplay(baseEnv, m_name);
    compositor.logPath = logDir + "/xcompmgr.log";
    m_compositor = ChildProcess(compositor);
    // The same 15 s limit, counted from xcompmgr's launch.
    const auto deadline = Clock::now() + kServerTimeout;
    while (!compositorActive(m_name)) {
        // A compositor that has exited stops the wait at once instead of running out the deadline.
        if (!m_compositor.running() || Clock::now() > deadline)
            throw std::runtime_error("xcompmgr did not start on " + m_name);
        // 20 ms between checks; each check opens and closes a new X connection.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace veyra::bench
