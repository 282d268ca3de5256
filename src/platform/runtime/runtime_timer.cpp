/*
 * Wraps a QTimer whose ticks call the owner's handler, if one is set; intervals under 100 ms get a
 * precise timer.
 */
#include "platform/runtime/runtime_timer.h"

namespace veyra::rt {

RuntimeTimer::RuntimeTimer(int intervalMs, QObject *parent) : QObject(parent) {
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RuntimeTimer::fire);
}

void RuntimeTimer::setEnabled(bool on) {
    // Skips restarting a running timer, which would push its next tick back.
    if (on == m_timer.isActive()) return;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void RuntimeTimer::fire() {
    if (onTimer) onTimer();
}

}  // namespace veyra::rt
