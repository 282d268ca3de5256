#pragma once
// The hidden holder of the three background timers: the end of a timed hide, a change of the screen's
// size or orientation, and a request from a second copy to show the widget.
#include <QObject>

namespace veyra::rt {
class RuntimeTimer;
}

namespace veyra {

class FrmTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kRevealIntervalMs = 5000;
    static constexpr int kRotationIntervalMs = 2500;
    static constexpr int kSettingsIntervalMs = 6000;
    static constexpr int kRevealTicksPerMinute = 12;

    FrmTimer();
    ~FrmTimer() override;

    // Created on first use and kept until the forms are unloaded (which stops all three).
    static FrmTimer &instance();
    static void unload();

    rt::RuntimeTimer *revealWidgetTimer = nullptr;
    rt::RuntimeTimer *rotationTimer = nullptr;
    rt::RuntimeTimer *settingsTimer = nullptr;

    void revealWidgetTimer_Timer();
    void rotationTimer_Timer();
    void settingsTimer_Timer();
};

}  // namespace veyra
