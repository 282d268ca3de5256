#pragma once
// Waits for a program's first-frame marker file to appear, noticed through inotify the moment the file
// is created, so the figure does not depend on a polling interval.
#include <chrono>
#include <optional>
#include <string>

#include "driver/child_process.h"

namespace veyra::bench {

class FirstFrameWatch {
public:
    // Starts watching before the program starts, so the file's creation cannot be missed.
    explicit FirstFrameWatch(const std::string &markerPath);
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch &) = delete;
    FirstFrameWatch &operator=(const FirstFrameWatch &) = delete;

    // When the marker appeared; nullopt if the program ended or the time ran out first.
    std::optional<Clock::time_point> wait(ChildProcess &program, std::chrono::milliseconds timeout);

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_fileName;
};

}  // namespace veyra::bench
