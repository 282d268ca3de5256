/*
 * Reads /proc files of a given process and pulls single numeric fields out of them, returning
 * nothing when the file or the field is absent. Status and smaps_rollup values come from the first
 * line that starts with the label, in KiB. CPU time pairs the tick counts of /proc/PID/stat with
 * the POSIX per-process CPU clock. Voluntary switch counts are gathered per thread into a map, and
 * wakeupsBetween compares two such samples.
 */
#include "driver/proc_stats.h"

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veyra::bench {

namespace {

// A "Name:   1234 kB" line of /proc/PID/status.
std::optional<long> statusKiB(pid_t pid, const std::string &name) {
    // For a process that no longer exists the stream fails to open, the loop never runs and the
    // result is nullopt.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 is a prefix test: the label, colon included, must begin the line.
        if (line.rfind(name, 0) != 0) continue;
        // The stream skips the blanks after the label and stops at " kB", so "VmRSS:   5120 kB"
        // yields 5120.
        std::istringstream fields(line.substr(name.size()));
        long kib = 0;
        if (fields >> kib) return kib;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> peakResidentKiB(pid_t pid) {
    return statusKiB(pid, "VmHWM:");
}

std::optional<long> residentKiB(pid_t pid) {
    return statusKiB(pid, "VmRSS:");
}

std::optional<long> privateDirtyKiB(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Private_Dirty:", 0) != 0) continue;
        // 14 is the length of "Private_Dirty:".
        std::istringstream fields(line.substr(14));
        long kib = 0;
        if (fields >> kib) return kib;
    }
    return std::nullopt;
}

std::optional<CpuTime> cpuTime(pid_t pid) {
    std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(statFile, stat)) return std::nullopt;
    // The command name may hold blanks and parentheses; the fields after it start past the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Adding 2 skips the ')' and the blank after it, so the stream starts at the state field.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // State is field 3 of the line; utime and stime are fields 14 and 15.
    for (int index = 3; index < 14; ++index)
        if (!(fields >> field)) return std::nullopt;
    unsigned long long utime = 0, stime = 0;
    if (!(fields >> utime >> stime)) return std::nullopt;
    CpuTime result;
    // Ticks to ms: at 100 ticks a second, 37 ticks become 370 ms.
    result.statMs = static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    clockid_t clock;
    timespec ts{};
    // preciseMs stays 0 when the CPU clock of pid cannot be obtained or read; statMs is returned
    // all the same.
    if (::clock_getcpuclockid(pid, &clock) == 0 && ::clock_gettime(clock, &ts) == 0)
        result.preciseMs = static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
    return result;
}

std::optional<ThreadSwitches> voluntarySwitches(pid_t pid) {
    const std::string prefix = "voluntary_ctxt_switches:";
    std::error_code error;
    // The error_code form turns a vanished process into nullopt instead of an exception.
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) return std::nullopt;
    ThreadSwitches counts;
    for (const auto &task : tasks) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind(prefix, 0) != 0) continue;
            // The directory name is the thread id; only the first matching line of each status
            // file is used, and a thread whose file yields no such line is left out.
            counts[std::stol(task.path().filename().string())] = std::stoll(line.substr(prefix.size()));
            break;
        }
    }
    // nullopt also when no thread's count could be read.
    if (counts.empty()) return std::nullopt;
    return counts;
}

Wakeups wakeupsBetween(const ThreadSwitches &before, const ThreadSwitches &after) {
    Wakeups wakeups;
    for (const auto &[thread, count] : after) {
        const auto earlier = before.find(thread);
        // A thread with 7 switches before and 10 after adds 3; a thread absent before adds all it
        // has.
        wakeups.count += count - (earlier == before.end() ? 0 : earlier->second);
    }
    for (const auto &[thread, count] : before)
        if (!after.count(thread)) {
            ++wakeups.count;
            ++wakeups.threadsEnded;
        }
    return wakeups;
}

}  // namespace veyra::bench
