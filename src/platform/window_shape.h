#pragma once
// Without a compositing manager a window's transparent pixels show whatever the window system puts
// behind them (black, as a rule): such a window is cut to its painted pixels instead.
#include <QObject>
#include <QRegion>
#include <memory>

class QWidget;

namespace veyra::platform {

// Whether the screen blends windows with their per-pixel alpha.
bool screenComposited();

// Cuts the window to the region (window pixels): only that part of it is drawn. No region removes the
// cut again, for a composited screen.
void applyWindowShape(QWidget *window, const QRegion &region);
void removeWindowShape(QWidget *window);

class CompositingEventFilter;

// Tells when a compositing manager starts or ends. The program makes one for the windows it owns and
// hands it to them; it listens from its making until it is destroyed.
class CompositingWatch : public QObject {
    Q_OBJECT
public:
    CompositingWatch();
    ~CompositingWatch() override;
    CompositingWatch(const CompositingWatch &) = delete;
    CompositingWatch &operator=(const CompositingWatch &) = delete;

    bool composited() const { return m_composited; }

Q_SIGNALS:
    void compositingChanged(bool composited);

private:
    void recheck();

    bool m_composited = true;
    bool m_checkQueued = false;
    std::unique_ptr<CompositingEventFilter> m_filter;
    friend class CompositingEventFilter;
};

}  // namespace veyra::platform
