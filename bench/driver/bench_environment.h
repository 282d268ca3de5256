#pragma once
// The private folders every measured program runs with: its own HOME, XDG_CONFIG_HOME (holding a
// settings file that is no longer on its first run), a 0700 XDG_RUNTIME_DIR, a folder for the
// first-frame markers and one for the programs' logs. Removed afterwards unless asked to keep them.
#include <string>
#include <vector>

namespace veyra::bench {

class BenchEnvironment {
public:
    // The widget's size in percent written to the settings file; the baseline draws at the same size.
    static constexpr int kGaugeSizePercent = 25;

    explicit BenchEnvironment(bool keep);
    ~BenchEnvironment();
    BenchEnvironment(const BenchEnvironment &) = delete;
    BenchEnvironment &operator=(const BenchEnvironment &) = delete;

    const std::string &root() const { return m_root; }
    const std::string &logDir() const { return m_logs; }
    std::string markerPath(const std::string &name) const { return m_markers + "/" + name; }
    // The settings file every measured program reads and writes.
    std::string settingsFile() const { return m_config + "/Veyra/settings.ini"; }
    // A folder of the driver's own, for the small set of fonts.
    std::string fontsDir() const { return m_root + "/fonts"; }

    // The whole environment of a measured program: nothing is inherited but PATH and the locale.
    std::vector<std::string> baseEnv() const;
    // `extra` comes last, so that it wins over anything of the same name (a set of fonts).
    std::vector<std::string> programEnv(const std::string &display, const std::string &marker,
                                        const std::vector<std::string> &extra = {}) const;
    // Puts the same variables into this process, for the in-process part.
    void applyToSelf(const std::string &display) const;

private:
    bool m_keep;
    std::string m_root, m_home, m_config, m_runtime, m_markers, m_logs;
};

}  // namespace veyra::bench
