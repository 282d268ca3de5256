#include "platform/runtime/runtime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/runtime/runtime_timer.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"

namespace veyra::rt {

Runtime &Runtime::instance() {
    static Runtime runtime;
    return runtime;
}

WidgetForm *Runtime::createForm(const QString &caption, int width, int height) {
    return new WidgetForm(caption, width, height, m_images);
}

WidgetBase *Runtime::newWidgetBase() {
    return new WidgetBase();
}

RuntimeTimer *Runtime::createTimer(int intervalMs, QObject *owner) {
    return new RuntimeTimer(intervalMs, owner);
}

void Runtime::setToolTipFont(DeferredToolTipFont::FamilyLookup face, double points) {
    m_toolTipFont.request(std::move(face), points);
}

QFont Runtime::toolTipFont() {
    return m_toolTipFont.font();
}

QPoint Runtime::displayTopLeft(int n) const {
    QList<QScreen *> screens = QGuiApplication::screens();
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    if (n < 1 || n > screens.size()) return QPoint();
    return screens.at(n - 1)->geometry().topLeft();
}

int Runtime::runMessageLoop() {
    m_loopRunning = true;
    const int result = QApplication::exec();
    m_loopRunning = false;
    return result;
}

}  // namespace veyra::rt
