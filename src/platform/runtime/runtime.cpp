/*
 * Keeps one runtime per process, built on first use; it numbers displays primary first and flags
 * the time the Qt event loop runs.
 */
#include "platform/runtime/runtime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace veyra::rt {

Runtime &Runtime::instance() {
    static Runtime runtime;
    return runtime;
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
    // Screens B, A, C with A primary become A, B, C: n of 1 gives A, and n of 0 or 4 gives a null
    // point.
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
