#pragma once
// The hidden holder of the three background timers: the end of a timed hide, a change of the screen's
// size or orientation, and a request from a second copy to show the widget.
#include <QObject>
#include <optional>

#include "platform/profile_regular_file.h"

namespace veyra::rt {
class RuntimeTimer;
}

namespace veyra {

class Program;

class BackgroundTimers : public QObject {
    Q_OBJECT
public:
    static constexpr int kRevealIntervalMs = 5000;
    static constexpr int kScreenIntervalMs = 2500;
    static constexpr int kUnhideIntervalMs = 6000;
    static constexpr int kRevealTicksPerMinute = 12;

    explicit BackgroundTimers(Program &program);
    ~BackgroundTimers() override;

    // Stops all three, as an unload does.
    void stop();

    rt::RuntimeTimer *revealTimer = nullptr;
    rt::RuntimeTimer *screenTimer = nullptr;
    rt::RuntimeTimer *unhideTimer = nullptr;

    void onRevealTick();
    void onScreenTick();
    void onUnhideTick();

private:
    Program &m_program;
    // What the settings file looked like when the unhide tick last read it.
    std::optional<platform::profile::FileStamp> m_unhideReadStamp;
    QString m_unhideRead;
};

}  // namespace veyra
