/*
 * Starts one program with fork and execve, with stdin on /dev/null and stdout and stderr appended
 * to a log, and owns it until stop. running polls with a non-blocking waitpid and remembers a
 * reaped child. stop sends SIGTERM, waits in 5 ms steps up to the grace time, then sends SIGKILL
 * and waits for the child to end. A move hands over the id and leaves the source with -1, so only
 * one object stops a given child.
 */
#include "driver/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace veyra::bench {
namespace {

// The pointers borrow from strings, so the vector is valid only while strings lives unchanged; the
// trailing nullptr ends the array as execve requires.
std::vector<char *> pointers(const std::vector<std::string> &strings) {
    std::vector<char *> out;
    out.reserve(strings.size() + 1);
    for (const std::string &s : strings) out.push_back(const_cast<char *>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildProcess::ChildProcess(const LaunchRequest &request) {
    if (request.argv.empty()) throw std::runtime_error("nothing to start");
    // Everything the child needs is prepared before the fork, so the child only calls async-signal-safe
    // functions.
    std::vector<char *> argv = pointers(request.argv);
    std::vector<char *> env = pointers(request.env);
    const std::string log = request.logPath.empty() ? std::string("/dev/null") : request.logPath;
    // O_CLOEXEC keeps the parent's log descriptor out of later children; the copies dup2 makes in
    // the child lack the flag, so stdout and stderr survive the execve.
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (logFd < 0) throw std::runtime_error("cannot open the log " + log);
    // Taken before the fork so that the child can compare it with getppid.
    const pid_t parent = ::getpid();

    m_started = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(logFd);
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between the fork and the prctl, the death signal would never come;
        // the child has then been reparented and exits at once.
        if (::getppid() != parent) ::_exit(127);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        ::dup2(logFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
        if (request.inheritedFd >= 0) {
            const int flags = ::fcntl(request.inheritedFd, F_GETFD);
            // Clearing FD_CLOEXEC in the child only lets that one descriptor reach the new
            // program, while the parent's copy keeps the flag.
            if (flags >= 0) ::fcntl(request.inheritedFd, F_SETFD, flags & ~FD_CLOEXEC);
        }
        ::execve(argv[0], argv.data(), env.data());
        ::_exit(127);
    }
    ::close(logFd);
    m_pid = pid;
}

ChildProcess::~ChildProcess() {
    stop();
}

ChildProcess::ChildProcess(ChildProcess &&other) noexcept
    : m_pid(other.m_pid), m_reaped(other.m_reaped), m_started(other.m_started) {
    // A pid of -1 is enough to make running and stop do nothing on the moved-from object.
    other.m_pid = -1;
}

ChildProcess &ChildProcess::operator=(ChildProcess &&other) noexcept {
    if (this != &other) {
        // Ends the child this object owned before taking over the other's.
        stop();
        m_pid = other.m_pid;
        m_reaped = other.m_reaped;
        m_started = other.m_started;
        other.m_pid = -1;
    }
    return *this;
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_reaped) return false;
    int status = 0;
    // Only a return equal to the pid counts as reaped; 0 (still running) or -1 leaves the state as
    // it was.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) m_reaped = true;
    return !m_reaped;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (m_pid <= 0) return;
    if (running()) {
        ::kill(m_pid, SIGTERM);
        const auto deadline = Clock::now() + grace;
        while (running() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (running()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            // The SIGKILL path waits for the child to end before marking it reaped.
            m_reaped = true;
        }
    }
    // Cleared even when the child had already ended, so a second call returns at once.
    m_pid = -1;
}

}  // namespace veyra::bench
