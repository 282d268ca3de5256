#include "prefs/balloon_tooltips.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "core/error_report.h"
#include "platform/balloon_tip.h"
#include "platform/desktop_theme.h"
#include "prefs/tooltip_text.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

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

QColor colourOrDefault(int value) {
    if (value == -1) return {};
    return platform::colourFromWindows(value);
}

QString s(const char *text) {
    return QString::fromUtf8(text);
}

// Passes the mouse moves of the table's controls to their hover handler.
class HoverWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseMove && watched->isWidgetType() &&
            pointerDirectlyOver(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)))
            hoverHelpBalloon(static_cast<QWidget *>(watched));
        return false;
    }
};

}  // namespace

void createToolTip(QWidget *control, const QString &text, int icon, const QString &title, int foreColour,
                   int backColour, bool centred, bool balloon, int wrapWidth, int initialDelayMs,
                   int visibleTimeMs) {
    trappedVoid("CreateToolTip", holders::modTooltips, [&] {
        TooltipState &tips = state();
        if (tips.balloon && tips.lastControl == control && tips.lastText == text && tips.lastTitle == title)
            return;
        tips.lastControl = control;
        tips.lastText = text;
        tips.lastTitle = title;
        tips.balloon.reset();
        if (!control) return;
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
    trappedVoid("DestroyToolTip", holders::planetPrefs, [] { state().balloon.reset(); });
}

platform::BalloonTip *currentBalloon() {
    return state().balloon.get();
}

const QList<BalloonHelp> &balloonHelpTable() {
    // One entry per help text; a panel and its inner frame share one, each under its own switch.
    struct Help {
        std::vector<std::pair<const char *, Key>> controls;
        const char *title;
        const char *text;
    };
    static const QList<BalloonHelp> table = [] {
        const Key tips = Key::enableTooltips;
        const Key balloons = Key::enableBalloonTooltips;
        const Help helps[] = {
            {{{"fraGeneral", balloons}, {"fraGeneralInner", balloons}},
             "Help on Essential Configuration",
             "The General Panel contains the most important user-configurable items required for the program "
             "to operate correctly."},
            {{{"fraConfig", tips}, {"fraConfigInner", tips}},
             "Help on Configuration",
             "The configuration panel is the location for optional configuration items. These items change "
             "how planet operates, configure them to suit your needs and your mode of operation."},
            {{{"fraPosition", tips}, {"fraPositionInner", balloons}},
             "Help on Tablet Positioning",
             "This tab allows you to determine the X and Y positioning of your widget in landscape and "
             "portrait screen modes. Best left well alone unless you use Windows on a tablet."},
            {{{"fraDevelopment", balloons}, {"fraDevelopmentInner", balloons}},
             "Help on the Development Tab",
             "This tab contains elements that will assist in debugging and developing this program "
             "further. "},
            {{{"fraFonts", balloons}, {"fraFontsInner", balloons}},
             "Help on Setting the Fonts",
             "This tab allows you to set a specific font for the preferences only as there are no textual "
             "elements in the main program. We suggest Centurion Light SF at 8pt, which you will find "
             "bundled in the zadEr program folder. Choose a small 8pt font for each."},
            {{{"fraSounds", tips}, {"fraSoundsInner", tips}},
             "Help on Configuring Sounds",
             "The sound panel allows you to configure the sounds that occur within zadEr. Some of the "
             "animations have associated sounds, you can control these here.."},
            {{{"fraWindow", tips}, {"fraWindowInner", tips}},
             "Help on the Window Tab",
             "The Window panel controls how the widget sits on your desktop: its window level, above or "
             "below other windows, whether it ignores the mouse, whether it is hidden and for how long, and "
             "its opacity."},
            {{{"fraAbout", tips}},
             "Help on the About Tab",
             "The About tab shows the version of this program, who wrote it and with what help. The buttons "
             "here take you to the support pages, the updates and the other widgets of this kind."},
            {{{"chkEnableResizing", tips}},
             "Help on Resizing",
             "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
             "window. It provides an alternative method of supporting high DPI screens."},
            {{{"txtPrefsFontCurrentSize", balloons}},
             "Help on Setting the Font size Dynamically",
             "This is a read-only text box. It displays the current font as set when dynamic form resizing "
             "is enabled. Drag the right hand corner of the window downward and the form will auto-resize. "
             "This text box will display the resized font currently in operation for informational purposes "
             "only."},
        };
        QList<BalloonHelp> rows;
        for (const Help &help : helps)
            for (const auto &[control, key] : help.controls)
                rows.append({s(control), key, s(help.title), s(help.text)});
        return rows;
    }();
    return table;
}

const BalloonHelp *balloonHelpFor(const QString &controlName) {
    for (const BalloonHelp &help : balloonHelpTable())
        if (help.control == controlName) return &help;
    return nullptr;
}

bool balloonShows(Key setting, const QString &enableTooltips, const QString &enableBalloonTooltips) {
    const QString &value = setting == Key::enableBalloonTooltips ? enableBalloonTooltips : enableTooltips;
    return value == QLatin1String("1");
}

bool pointerDirectlyOver(const QWidget *control, const QMouseEvent *event) {
    return control && event && control->childAt(event->position().toPoint()) == nullptr;
}

void hoverHelpBalloon(QWidget *control) {
    if (!control) return;
    const BalloonHelp *help = balloonHelpFor(control->objectName());
    if (!help) return;
    if (!balloonShows(help->setting, setting(Key::enableTooltips), setting(Key::enableBalloonTooltips)))
        return;
    createHelpBalloon(control, help->text, help->title);
}

void installHelpBalloons(QWidget *window) {
    if (!window) return;
    auto *watcher = new HoverWatcher(window);
    for (const BalloonHelp &help : balloonHelpTable()) {
        if (auto *control = window->findChild<QWidget *>(help.control)) {
            control->setMouseTracking(true);
            control->installEventFilter(watcher);
        }
    }
}

}  // namespace veyra
