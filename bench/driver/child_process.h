#pragma once
// A program the driver starts and owns: started with exactly the environment it is given, its output
// sent to a log file, ended by its own id when the owner goes away (and by the kernel should the driver
// die first).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace veyra::bench {

using Clock = std::chrono::steady_clock;

struct LaunchRequest {
    std::vector<std::string> argv;
    std::vector<std::string> env;  // "NAME=value" entries, the whole environment
    std::string logPath;           // stdout and stderr; /dev/null when empty
    int inheritedFd = -1;          // one descriptor left open in the child (Xvfb's -displayfd)
};

class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(const LaunchRequest &request);
    ~ChildProcess();
    ChildProcess(ChildProcess &&other) noexcept;
    ChildProcess &operator=(ChildProcess &&other) noexcept;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // The moment just before the process was forked.
    Clock::time_point started() const { return m_started; }
    bool running();
    // SIGTERM, then SIGKILL if it has not ended within the grace time; reaps it.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    Clock::time_point m_started;
};

}  // namespace veyra::bench
