#pragma once
// The hidden holder of what keeps the widget in step while nobody touches it: the end of a timed hide
// (a timer), a change of the screen's size or orientation and a request from a second copy to show the
// widget (both noticed as they happen, with a tick kept only where they cannot be noticed).
#include <QObject>
#include <QTimer>
#include <optional>

#include "platform/profile_regular_file.h"

namespace veyra::platform {
class FileChangeWatch;
class ScreenChangeWatch;
}  // namespace veyra::platform

namespace veyra {

class Program;

class BackgroundTimers : public QObject {
    Q_OBJECT
public:
    static constexpr int kRevealIntervalMs = 5000;
    // The screen and unhide ticks run only where their changes cannot be noticed.
    static constexpr int kScreenIntervalMs = 2500;
    static constexpr int kUnhideIntervalMs = 6000;
    static constexpr int kRevealTicksPerMinute = 12;

    explicit BackgroundTimers(Program &program);
    ~BackgroundTimers() override;

    // From the start of a run: follows the screen and the settings file, by their notices or, where
    // there are none, by the ticks.
    void start();
    // Stops all of it, as an unload does.
    void stop();

    QTimer *revealTimer = nullptr;
    QTimer *screenTimer = nullptr;
    QTimer *unhideTimer = nullptr;

    // Whether changes of the screen, and of the settings file, are being followed (by notice or tick).
    bool followingScreen() const;
    bool followingSettingsFile() const;
    // Whether the settings file's changes come as notices (false: the unhide tick looks for them).
    bool settingsFileWatched() const;
    // How many times a new screen size has placed the widget again in this run.
    int screenPlacements() const { return m_screenPlacements; }

    void onRevealTick();
    void onUnhideTick();

private:
    void checkScreen();
    void onSettingsFileChanged();
    void onSettingsWatchLost();
    enum class Reread { OnNewSizeOrTime, OnAnyChange };
    void takeUnhideRequest(Reread reread);

    Program &m_program;
    platform::ScreenChangeWatch *m_screenWatch = nullptr;
    platform::FileChangeWatch *m_fileWatch = nullptr;
    bool m_started = false;
    int m_screenPlacements = 0;
    // What the settings file looked like when it was last read for the request.
    std::optional<platform::profile::FileStamp> m_unhideReadStamp;
    QString m_unhideRead;
};

}  // namespace veyra
