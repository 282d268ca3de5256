#include "platform/screen_change_watch.h"

#include <QGuiApplication>
#include <QScreen>

namespace veyra::platform {
namespace {

std::optional<bool> &reportsOverride() {
    static std::optional<bool> reports;
    return reports;
}

}  // namespace

bool ScreenChangeWatch::platformReportsChanges() {
    if (reportsOverride()) return *reportsOverride();
    // X11 (RandR), Wayland, Windows and macOS pass monitor and mode changes on to Qt, and so does the
    // offscreen platform when its screens are configured anew. The framebuffer and VNC platforms set up
    // their screens once at start and never report a change.
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name == QLatin1String("wayland") ||
           name == QLatin1String("windows") || name == QLatin1String("cocoa") ||
           name == QLatin1String("offscreen");
}

void ScreenChangeWatch::overrideReportsChanges(std::optional<bool> reports) {
    reportsOverride() = reports;
}

ScreenChangeWatch::ScreenChangeWatch(QObject *parent) : QObject(parent) {
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(0);
    connect(&m_coalesce, &QTimer::timeout, this, &ScreenChangeWatch::changed);
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        followScreen(screen);
        noteChange();
    });
    connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen *screen) {
        forgetScreen(screen);
        noteChange();
    });
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenChangeWatch::noteChange);
    for (QScreen *screen : QGuiApplication::screens()) followScreen(screen);
}

void ScreenChangeWatch::followScreen(QScreen *screen) {
    if (!screen) return;
    // Unique, so a screen announced twice is still one notice per change.
    connect(screen, &QScreen::geometryChanged, this, &ScreenChangeWatch::noteChange, Qt::UniqueConnection);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenChangeWatch::noteChange,
            Qt::UniqueConnection);
    connect(screen, &QScreen::orientationChanged, this, &ScreenChangeWatch::noteChange, Qt::UniqueConnection);
}

void ScreenChangeWatch::forgetScreen(QScreen *screen) {
    if (screen) disconnect(screen, nullptr, this, nullptr);
}

void ScreenChangeWatch::noteChange() {
    m_coalesce.start();
}

}  // namespace veyra::platform
