/*
 * Keeps one shared help balloon for the preferences window. createToolTip replaces it unless the
 * control, text and title repeat, and destroyToolTip drops it. installHelpBalloons hangs a
 * HoverWatcher on each control whose row has a balloon. Each mouse move over such a control's bare
 * area goes through hoverHelpBalloon, which checks the current tooltip switch before calling
 * createHelpBalloon.
 */
#include "prefs/balloon_tooltips.h"

#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/error_report.h"
#include "platform/balloon_tip.h"
#include "platform/desktop_theme.h"
#include "prefs/tooltip_text.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

// lastControl is a QPointer, so a destroyed control reads as null and never matches a later
// control by address.
struct TooltipState {
    std::unique_ptr<platform::BalloonTip> balloon;
    QPointer<QWidget> lastControl;
    QString lastText;
    QString lastTitle;
};

TooltipState &state() {
    static TooltipState s;
    return s;
}

// -1 gives an invalid QColor; any other value, including other negative values, is converted.
QColor colourOrDefault(int value) {
    if (value == -1) return {};
    return platform::colourFromWindows(value);
}

// Passes the mouse moves of the controls with a help balloon to their hover handler.
class HoverWatcher : public QObject {
public:
    using QObject::QObject;
    void watch(QWidget *control, const prefs::Balloon &help) {
        m_helps.insert(control, &help);
        // Tracking is needed for move events to arrive while no mouse button is held.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::MouseMove || !watched->isWidgetType()) return false;
        auto *control = static_cast<QWidget *>(watched);
        // A control that was never watched gives null and is passed over.
        const prefs::Balloon *help = m_helps.value(control);
        if (help && pointerDirectlyOver(control, static_cast<QMouseEvent *>(event)))
            hoverHelpBalloon(control, *help);
        // Always returns false, so the control still gets its own mouse moves.
        return false;
    }

private:
    // Holds the address of each row's Balloon as it was passed to watch.
    QHash<const QObject *, const prefs::Balloon *> m_helps;
};

}  // namespace

void createToolTip(QWidget *control, const QString &text, int icon, const QString &title, int foreColour,
                   int backColour, bool centred, bool balloon, int wrapWidth, int initialDelayMs,
                   int visibleTimeMs) {
    trappedVoid(procedures::modTooltips::CreateToolTip, [&] {
        TooltipState &tips = state();
        // Repeated moves over the same control keep the balloon already shown, instead of
        // rebuilding it on every mouse move.
        if (tips.balloon && tips.lastControl == control && tips.lastText == text && tips.lastTitle == title)
            return;
        tips.lastControl = control;
        tips.lastText = text;
        tips.lastTitle = title;
        // The old balloon goes before a new one is built, so at most one exists. A null control
        // only clears it, and because no balloon is left, the next call builds afresh.
        tips.balloon.reset();
        if (!control) return;
        // Wrapping works on a copy, so lastText keeps the unwrapped text that the next call
        // compares against.
        QString wrapped = text;
        formatTooltipText(wrapped, wrapWidth);
        platform::BalloonStyle style;
        style.icon = icon;
        style.foreColour = colourOrDefault(foreColour);
        style.backColour = colourOrDefault(backColour);
        style.centred = centred;
        style.balloon = balloon;
        style.initialDelayMs = initialDelayMs;
        style.visibleTimeMs = visibleTimeMs;
        tips.balloon = std::make_unique<platform::BalloonTip>(control, title, wrapped, style);
    });
}

void createHelpBalloon(QWidget *control, const QString &text, const QString &title) {
    createToolTip(control, text, 1, title, -1, -1, false, true, 50, 600, 7500);
}

void destroyToolTip() {
    // Leaves the remembered control, text and title as they were; with no balloon left, the next
    // call rebuilds anyway.
    trappedVoid(procedures::planetPrefs::DestroyToolTip, [] { state().balloon.reset(); });
}

platform::BalloonTip *currentBalloon() {
    return state().balloon.get();
}

bool balloonShows(Key setting, const QString &enableTooltips, const QString &enableBalloonTooltips) {
    const QString &value = setting == Key::enableBalloonTooltips ? enableBalloonTooltips : enableTooltips;
    // Only the exact string "1" counts as on. Key::enableBalloonTooltips is decided by the balloon
    // switch, and any other key by the general one.
    return value == QLatin1String("1");
}

bool pointerDirectlyOver(const QWidget *control, const QMouseEvent *event) {
    // childAt is given the event's position in control's coordinates; null means no child lies
    // under the pointer.
    return control && event && control->childAt(event->position().toPoint()) == nullptr;
}

void hoverHelpBalloon(QWidget *control, const prefs::Balloon &help) {
    if (!control) return;
    if (!balloonShows(help.shownBy, setting(Key::enableTooltips), setting(Key::enableBalloonTooltips)))
        return;
    createHelpBalloon(control, QString::fromUtf8(help.text), QString::fromUtf8(help.title));
}

void installHelpBalloons(const prefs::ControlWidgets &controls, QObject *owner) {
    // The watcher is parented to owner and goes with it; a row with no widget in controls is
    // skipped.
    auto *watcher = new HoverWatcher(owner);
    for (const prefs::Control &row : prefs::controls())
        if (row.balloon)
            if (QWidget *control = controls[*row.id]) watcher->watch(control, *row.balloon);
}

}  // namespace veyra
