#pragma once
// The tab pages of the preferences window: each page owns what its controls do at once when the user
// changes them (the widget follows a lock, a size, an opacity before Save), what its buttons do, and
// what it shows beyond the settings when the window is filled. The controls themselves come from the
// control rows; the settings they edit are the binder's.
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"

namespace veyra {

struct Procedure;
class Settings;
class WidgetState;

namespace platform {
struct ScreenMeasure;
}

namespace prefs {

class SettingsBinder;

// What the pages share of the window.
struct PageContext {
    QWidget &window;
    const ControlWidgets &controls;
    SettingsBinder &binder;
    Settings &settings;
    WidgetState &state;
    const platform::ScreenMeasure &screen;
    // The planet form's place and size in pixels.
    std::function<QRect()> planetGeometry;
    std::function<bool()> resizingEnabled;
    // The window's font was changed: its layout grows or shrinks back with it.
    std::function<void(const QFont &)> fontChanged;
};

class PrefsPage : public QObject {
    Q_OBJECT
public:
    PrefsPage(const PageContext &context, const Tab &tab);

    const Tab &tab() const { return m_tab; }
    // The user changed a control of this page that holds a value.
    virtual void changed(const Control &row);
    // A button of this page was clicked.
    virtual void clicked(const Control &row);
    // A control was just set from its setting, by the fill or by following a change made elsewhere: only
    // what shows the value happens here; the widget and the settings stay as they are.
    virtual void filled(Ctl id);

Q_SIGNALS:
    // The timer that ends a timed hide is to run, or to stop.
    void revealTimerRequested(bool on);
    void latestPageRequested();
    void facebookPageRequested();

protected:
    QWidget *control(Ctl id) const { return m_context.controls[id]; }
    template <typename T>
    T *control(Ctl id) const {
        return m_context.controls.get<T>(id);
    }
    const PageContext &m_context;

private:
    const Tab &m_tab;
};

class GeneralPage : public PrefsPage {
public:
    using PrefsPage::PrefsPage;
};

class ConfigPage : public PrefsPage {
public:
    ConfigPage(const PageContext &context, const Tab &tab);
    void changed(const Control &row) override;
};

class FontsPage : public PrefsPage {
public:
    FontsPage(const PageContext &context, const Tab &tab);
    void clicked(const Control &row) override;
    void filled(Ctl id) override;
    // The window in the stored font, size, slant and colour.
    void applyFormFont();
};

class SoundsPage : public PrefsPage {
public:
    using PrefsPage::PrefsPage;
};

class PositionPage : public PrefsPage {
public:
    using PrefsPage::PrefsPage;
    void changed(const Control &row) override;
    void filled(Ctl id) override;

private:
    void onPreventDragging();
    void onAspectHidden();
    void onWidgetPosition();
    void putPlanetPositionInBoxes();
    // Whether the widget was last placed for a landscape screen.
    bool landscape() const;
};

class DevelopmentPage : public PrefsPage {
public:
    DevelopmentPage(const PageContext &context, const Tab &tab);
    void changed(const Control &row) override;
    void clicked(const Control &row) override;
    void filled(Ctl id) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // filling: the list shows the setting; the example path comes only with the user's own choice.
    void onDebug(bool filling);
    void chooseFileFor(Ctl box, const Procedure &procedure);
    void onGitHubDoubleClick();
};

class WindowPage : public PrefsPage {
public:
    using PrefsPage::PrefsPage;
    void changed(const Control &row) override;

private:
    void onWidgetHidden();
};

class AboutPage : public PrefsPage {
public:
    AboutPage(const PageContext &context, const Tab &tab);
    void clicked(const Control &row) override;
    void loadAboutText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// One page for each tab, in the tabs' order.
std::vector<std::unique_ptr<PrefsPage>> makePages(const PageContext &context);

}  // namespace prefs
}  // namespace veyra
