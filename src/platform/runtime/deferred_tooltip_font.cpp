#include "platform/runtime/deferred_tooltip_font.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolTip>

namespace veyra::rt {

DeferredToolTipFont::~DeferredToolTipFont() {
    watchApplication(false);
}

void DeferredToolTipFont::request(FamilyLookup family, double points) {
    m_family = family ? std::move(family) : [] { return QString(); };
    m_points = points;
    watchApplication(true);
}

QFont DeferredToolTipFont::font() {
    apply();
    return QToolTip::font();
}

bool DeferredToolTipFont::eventFilter(QObject *, QEvent *event) {
    // A widget answers QEvent::ToolTip by showing its tooltip, so the font is in place before it is drawn.
    if (event->type() == QEvent::ToolTip) apply();
    return false;
}

void DeferredToolTipFont::apply() {
    if (!m_family) return;
    const FamilyLookup family = std::move(m_family);
    m_family = nullptr;
    watchApplication(false);
    QFont font = QToolTip::font();
    const QString face = family();
    if (!face.isEmpty()) font.setFamily(face);
    if (m_points > 0) font.setPointSizeF(m_points);
    QToolTip::setFont(font);
}

void DeferredToolTipFont::watchApplication(bool on) {
    // Only while a request waits: every event of the program passes an application's filter.
    QCoreApplication *app = on ? QCoreApplication::instance() : nullptr;
    if (app == m_watched) return;
    if (m_watched) m_watched->removeEventFilter(this);
    if (app) app->installEventFilter(this);
    m_watched = app;
}

}  // namespace veyra::rt
