#pragma once
// What the kernel says about a running process.
#include <sys/types.h>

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

// Voluntary context switches of all the process's threads (voluntary_ctxt_switches of each
// /proc/PID/task/TID/status): how often its threads went to sleep waiting for something, and so, over
// a window in which nothing happens, how often they were woken.
std::optional<long long> voluntarySwitches(pid_t pid);

}  // namespace veyra::bench
