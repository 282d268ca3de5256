#pragma once
// A timer created disabled with a fixed interval; its owner hooks the tick handler in.
#include <QObject>
#include <QTimer>
#include <functional>

namespace veyra::rt {

class RuntimeTimer : public QObject {
    Q_OBJECT
public:
    explicit RuntimeTimer(int intervalMs, QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool on);
    // Runs one tick now, as if the interval had passed (tests drive time with this).
    void fire();

    std::function<void()> onTimer;

private:
    QTimer m_timer;
};

}  // namespace veyra::rt
