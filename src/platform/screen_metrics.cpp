#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace veyra::platform {
namespace {

std::optional<ScreenMetrics> &overridden() {
    static std::optional<ScreenMetrics> metrics;
    return metrics;
}

}  // namespace

ScreenMetrics primaryScreenMetrics() {
    if (overridden()) return *overridden();
    ScreenMetrics metrics;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // In the same pixels as window positions, so edge checks and centring agree on scaled screens.
        const QSize size = screen->geometry().size();
        metrics.widthPx = size.width();
        metrics.heightPx = size.height();
        metrics.dpiX = screen->logicalDotsPerInchX();
        metrics.dpiY = screen->logicalDotsPerInchY();
    }
    return metrics;
}

void overrideScreenMetrics(std::optional<ScreenMetrics> metrics) {
    overridden() = metrics;
}

}  // namespace veyra::platform
