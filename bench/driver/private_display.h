#pragma once
// A private X display for the measurements: Xvfb on a free display number, reachable only through its
// local socket, with the Composite extension and xcompmgr running, so translucent windows are composited
// as on a desktop. Both servers end with this object.
#include <string>

#include "driver/child_process.h"

namespace veyra::bench {

// Absolute path of a program found on PATH; empty when there is none.
std::string findOnPath(const std::string &name);

class PrivateDisplay {
public:
    // Throws std::runtime_error when a server cannot be started.
    PrivateDisplay(const std::string &logDir, const std::vector<std::string> &baseEnv);
    const std::string &name() const { return m_name; }  // ":N"

private:
    ChildProcess m_server;
    ChildProcess m_compositor;
    std::string m_name;
};

}  // namespace veyra::bench
