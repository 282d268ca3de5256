#pragma once
// The hidden holder of what keeps the widget in step while nobody touches it: the end of a timed hide
// (a timer), a change of the screen's size or orientation and a request from a second copy to show the
// widget (both noticed as they happen, with a tick kept only where they cannot be noticed).
#include <QObject>
#include <QTimer>
#include <optional>

#include "settings/settings_file.h"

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
    // How long a hide from the menu lasts (0 until the hidingTime setting names a time), and the
    // reveal ticks counted towards its end.
    int hidingMinutes() const { return m_hidingMinutes; }
    void setHidingMinutes(int minutes) { m_hidingMinutes = minutes; }
    int revealTicks() const { return m_revealTicks; }
    // How many times a new screen size has placed the widget again in this run.
    int screenPlacements() const { return m_screenPlacements; }

    void onRevealTick();
    void onUnhideTick();

private:
    void checkScreen();
    void onSettingsFileChanged();
    void onSettingsWatchLost();
    using Reread = FileKeyReader::Reread;
    void takeUnhideRequest(Reread reread);

    Program &m_program;
    platform::ScreenChangeWatch *m_screenWatch = nullptr;
    platform::FileChangeWatch *m_fileWatch = nullptr;
    bool m_started = false;
    int m_screenPlacements = 0;
    int m_hidingMinutes = 0;
    int m_revealTicks = 0;
    FileKeyReader m_unhideRequest{FileKey::unhide};
};

}  // namespace veyra
