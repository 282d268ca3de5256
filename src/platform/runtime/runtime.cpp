#include "platform/runtime/runtime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

namespace veyra::rt {

Runtime &Runtime::instance() {
    static Runtime runtime;
    return runtime;
}

void Runtime::setToolTipFont(const QString &face, double points) {
    QFont font = QToolTip::font();
    if (!face.isEmpty()) font.setFamily(face);
    if (points > 0) font.setPointSizeF(points);
    QToolTip::setFont(font);
}

QFont Runtime::toolTipFont() const {
    return QToolTip::font();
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
