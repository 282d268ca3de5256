#pragma once
// What the kernel says about a running process.
#include <sys/types.h>

#include <map>
#include <optional>

namespace veyra::bench {

// Peak resident set size (VmHWM) in KiB.
std::optional<long> peakResidentKiB(pid_t pid);
// Resident set size now (VmRSS) in KiB.
std::optional<long> residentKiB(pid_t pid);
// Private_Dirty of /proc/PID/smaps_rollup: the memory that is the process's alone (heap, written
// pages), whatever other programs share its libraries.
std::optional<long> privateDirtyKiB(pid_t pid);

struct CpuTime {
    double statMs = 0;     // utime + stime of /proc/<pid>/stat, in clock ticks turned into ms
    double preciseMs = 0;  // the process's CPU clock, to the nanosecond
};
std::optional<CpuTime> cpuTime(pid_t pid);

// Voluntary context switches of each of the process's threads (voluntary_ctxt_switches of
// /proc/PID/task/TID/status), by thread id: how often each went to sleep waiting for something, and so,
// over a window in which nothing happens, how often it was woken.
using ThreadSwitches = std::map<long, long long>;
std::optional<ThreadSwitches> voluntarySwitches(pid_t pid);

// The wake-ups between two counts: the switches of every thread there at the end since the first
// count (all of them for a thread started since), and one for each thread that ended in between (its
// own count is gone with it, but it was woken at least to end).
struct Wakeups {
    long long count = 0;
    int threadsEnded = 0;
};
Wakeups wakeupsBetween(const ThreadSwitches &before, const ThreadSwitches &after);

}  // namespace veyra::bench
