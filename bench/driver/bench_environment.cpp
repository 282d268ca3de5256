/*
 * Builds a private set of folders under one root made by mkdtemp and hands out environment lists
 * that point measured programs at them. The constructor creates the root, then the home, config,
 * runtime, marker and log folders, then a settings file. baseEnv and programEnv build "NAME=value"
 * lists for child processes, and applyToSelf writes the same values into the current process. The
 * destructor removes the whole tree unless keep was asked for.
 */
#include "driver/bench_environment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace veyra::bench {
namespace {

// create_directories leaves folders that already exist as they are, so the chmod that follows is
// what sets the mode, 0700 by default, and it sets it on the last folder of the path only.
void makeDir(const std::string &path, mode_t mode = 0700) {
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), mode);
}

}  // namespace

BenchEnvironment::BenchEnvironment(bool keep) : m_keep(keep) {
    std::string pattern = (std::filesystem::temp_directory_path() / "veyra-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the name of the
    // folder it created; std::string::data gives a writable buffer since C++17.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a private folder");
    m_root = pattern;
    m_home = m_root + "/home";
    m_config = m_root + "/config";
    m_runtime = m_root + "/runtime";
    m_markers = m_root + "/markers";
    m_logs = m_root + "/logs";
    for (const std::string &dir : {m_home, m_config, m_runtime, m_markers, m_logs}) makeDir(dir);
    makeDir(m_config + "/Veyra");
    // Not a first run: a first start would open the preferences window, which no later start does.
    std::ofstream settings(m_config + "/Veyra/settings.ini");
    settings << "[Software\\Veyra]\nfirstTimeRun=false\ngaugeSize=" << kGaugeSizePercent << "\n";
    // The stream's state covers both the open and the writes, so a failure of either throws.
    if (!settings) throw std::runtime_error("cannot write the settings file");
}

BenchEnvironment::~BenchEnvironment() {
    if (m_keep || m_root.empty()) return;
    // remove_all with an error_code does not throw, which a destructor needs; a failed removal is
    // ignored.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

std::vector<std::string> BenchEnvironment::baseEnv() const {
    std::vector<std::string> env;
    // Only these three are carried over from the driver's own environment, and only when they are
    // set; with LANG unset, for example, the list starts with PATH and LC_ALL alone.
    for (const char *name : {"PATH", "LANG", "LC_ALL"})
        if (const char *value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    env.push_back("HOME=" + m_home);
    env.push_back("XDG_CONFIG_HOME=" + m_config);
    env.push_back("XDG_RUNTIME_DIR=" + m_runtime);
    // The cache and data folders sit inside the private home, so they also fall under the root
    // that the destructor removes.
    env.push_back("XDG_CACHE_HOME=" + m_home + "/.cache");
    env.push_back("XDG_DATA_HOME=" + m_home + "/.local/share");
    return env;
}

std::vector<std::string> BenchEnvironment::programEnv(const std::string &display, const std::string &marker,
                                                      const std::vector<std::string> &extra) const {
    std::vector<std::string> env = baseEnv();
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    // An empty marker leaves the variable out altogether; measureFirstTexts passes an empty one.
    if (!marker.empty()) env.push_back("VEYRA_FIRST_FRAME_MARKER=" + marker);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

void BenchEnvironment::applyToSelf(const std::string &display) const {
    // Removes the inherited display, session, theme and scale variables and the marker variable,
    // then overwrites the rest with the values programEnv would give, apart from the marker.
    for (const char *name :
         {"WAYLAND_DISPLAY", "VEYRA_FIRST_FRAME_MARKER", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
          "XDG_SESSION_TYPE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"})
        ::unsetenv(name);
    ::setenv("HOME", m_home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (m_home + "/.cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_home + "/.local/share").c_str(), 1);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

}  // namespace veyra::bench
