#include "prefs/window_sizing.h"

#include "core/error_report.h"
#include "platform/screen_metrics.h"
#include "prefs/prefs_geometry.h"

namespace veyra::prefs {

WindowSizing::WindowSizing(QWidget &window, std::function<bool()> loaded,
                           std::function<void(int)> widthChanged)
    : m_window(window), m_loaded(std::move(loaded)), m_widthChanged(std::move(widthChanged)) {}

void WindowSizing::setResizingEnabled(bool on) {
    m_resizingEnabled = on;
    if (on) {
        m_window.setMinimumSize(1, 1);
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void WindowSizing::reset() {
    m_resizingEnabled = false;
    m_tabClientHeight = 0;
    m_tabClientWidth = 0;
}

void WindowSizing::setClientSize(int widthTwips, int heightTwips) {
    setTwipsOf(&m_window, QRect(0, 0, widthTwips, heightTwips));
    const QSize client(toPixelsX(widthTwips), toPixelsY(heightTwips));
    if (m_resizingEnabled) {
        m_window.resize(client);
    } else {
        // While corner resizing is off the window manager may neither resize nor maximise the window:
        // its controls are laid out for this one size, and a smaller one would cut off its bottom row.
        m_window.setFixedSize(client);
    }
    if (m_window.isVisible()) keepOnScreen();
    // A hidden window hears of its new size only when shown; its size rules apply at once all the same.
    if (m_loaded() && !m_window.isVisible()) fitToSize();
}

void WindowSizing::setTabClientHeight(int heightTwips) {
    m_tabClientHeight = heightTwips;
}

void WindowSizing::setTabClientWidth(int widthTwips) {
    m_tabClientWidth = widthTwips;
}

void WindowSizing::recordLayout(QSize clientSize) {
    m_layout = saveSizes(&m_window);
    if (clientSize.isEmpty()) return;
    m_layout.formWidth = static_cast<float>(clientSize.width());
    m_layout.formHeight = static_cast<float>(clientSize.height());
}

void WindowSizing::keepOnScreen() {
    // Wholly on the usable part of the monitor it is on (its centre's), frame included, so that no
    // control of a tall tab lies below a small screen's edge or under a panel.
    const QRect outer = m_window.frameGeometry();
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(outer, platform::monitors());
    if (!choice) return;
    const QPoint place = platform::keptWhollyOn(outer, choice->monitor.available);
    if (place != outer.topLeft()) m_window.move(place);
}

int WindowSizing::roomForClientHeight() const {
    const QRect outer = m_window.frameGeometry();
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(outer, platform::monitors());
    if (!choice) return 0;
    const int frame = outer.height() - m_window.height();
    return toTwipsY(qMax(0, choice->monitor.available.height() - frame));
}

int WindowSizing::roomForClientWidth() const {
    const QRect outer = m_window.frameGeometry();
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(outer, platform::monitors());
    if (!choice) return 0;
    const int frame = outer.width() - m_window.width();
    return toTwipsX(qMax(0, choice->monitor.available.width() - frame));
}

void WindowSizing::setOuterSize(int widthTwips, int heightTwips) {
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    const QSize client(qMax(1, toPixelsX(widthTwips) - frame.width()),
                       qMax(1, toPixelsY(heightTwips) - frame.height()));
    // While corner resizing is off this size is the window's only one.
    if (m_resizingEnabled)
        m_window.resize(client);
    else
        m_window.setFixedSize(client);
}

void WindowSizing::fitToSize() {
    const Procedure &procedure = procedures::planetPrefs::Form_Resize;
    if (m_window.windowState() & Qt::WindowMinimized) return;
    const int outerWidth = toTwipsX(m_window.frameGeometry().width());
    const int outerHeight = toTwipsY(m_window.frameGeometry().height());
    if (m_resizingEnabled) {
        VEYRA_STEP(procedure, setOuterSize(widthForHeight(outerHeight), outerHeight));
        VEYRA_STEP(procedure, {
            resizeControls(&m_window, m_layout);
            // Later layout (a tab's buttons) works from where the controls are now.
            for (QWidget *widget : m_window.findChildren<QWidget *>())
                if (isPlaced(widget)) setTwipsOf(widget, toTwips(widget->geometry()));
        });
        VEYRA_STEP(procedure, m_widthChanged(toTwipsX(m_window.frameGeometry().width())));
        return;
    }
    if (m_window.windowState() & Qt::WindowMaximized) return;
    VEYRA_STEP(procedure, {
        // A layout wider than the screen has the width the screen leaves it; any other the designed one.
        const int roomWidth =
            m_tabClientWidth + toTwipsX(m_window.frameGeometry().width() - m_window.width());
        const std::optional<int> width = m_tabClientWidth == 0     ? fixedModeWidth(outerWidth)
                                         : roomWidth != outerWidth ? std::optional(roomWidth)
                                                                   : std::nullopt;
        // The tab's client height with the frame as it is now (none until the window manager has framed
        // the window).
        const int height =
            m_tabClientHeight != 0
                ? m_tabClientHeight + toTwipsY(m_window.frameGeometry().height() - m_window.height())
                : outerHeight;
        if (width || height != outerHeight) setOuterSize(width.value_or(outerWidth), height);
    });
}

}  // namespace veyra::prefs
