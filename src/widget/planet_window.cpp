#include "widget/planet_window.h"

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "core/program_hooks.h"
#include "platform/program_folder.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/shell.h"
#include "settings/program_state.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/widget_objects.h"

namespace veyra {
namespace {

// Shows the message only for a real failure and carries on with the next statement.
template <typename Body>
void step(const char *procedure, Holder holder, Body &&body) {
    try {
        body();
    } catch (const ProgramError &e) {
        if (e.number() != 0) reportCurrentException(procedure, holder);
    } catch (...) {
        reportCurrentException(procedure, holder);
    }
}

}  // namespace

PlanetWindow::PlanetWindow() = default;

PlanetWindow::~PlanetWindow() = default;

void PlanetWindow::initAndShow(int x, int y, int, int, const QString &Caption) {
    trappedVoid("InitAndShowAsFreeForm", holders::cfMain, [&] {
        rt::Runtime &runtime = rt::Runtime::instance();
        m_planetForm = runtime.createForm(Caption, kPlanetFormSize, kPlanetFormSize);
        m_planetForm->onDblClick = [this] { onDoubleClick(); };
        m_planetForm->onMouseMove = [this](int b, int s, float px, float py) { onMouseMove(b, s, px, py); };
        m_planetForm->onMouseUp = [this](int b, int s, float px, float py) { onMouseUp(b, s, px, py); };
        m_planetForm->onKeyDown = [this](int key, int s) { onKeyDown(key, s); };

        auto *planet = new PlanetWidget();
        planet->setParent(this);
        m_planetForm->addWidget(planet->widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
        m_planetForm->setBackingFitsDrawing(true);
        widgetObjects().planet = planet;

        m_planetForm->moveTo(static_cast<float>(x), static_cast<float>(y));
        m_planetForm->showForm();
        programHooks().applyWindowLevel();

        m_aboutForm = runtime.createForm(Caption, kAboutFormWidth, kAboutFormHeight);
        auto *about = new AboutOverlay();
        about->setParent(this);
        m_aboutForm->addWidget(about->widget(), QStringLiteral("about"), 0, 0, 470, 670);
        widgetObjects().about = about;
    });
}

void PlanetWindow::onMouseMove(int Button, int, float x, float y) {
    PlanetWidget *planet = widgetObjects().planet;
    bool locked = false;
    step("planetForm_MouseMove", holders::cfMain, [&] { locked = planet && planet->locked(); });
    if (locked) return;
    if (setting(Key::ignoreMouse) == QLatin1String("1")) return;
    if (Button == 0) {
        m_grabX = x;
        m_grabY = y;
        return;
    }
    step("planetForm_MouseMove", holders::cfMain, [&] {
        rt::WidgetForm &form = requirePlanetForm();
        form.moveTo(form.left() + x - m_grabX, form.top() + y - m_grabY);
    });
}

void PlanetWindow::onMouseUp(int, int, float, float) {
    PlanetWidget *planet = widgetObjects().planet;
    if (planet && planet->locked()) return;
    if (programHooks().preferencesOpen()) return;
    step("planetForm_MouseUp", holders::cfMain, [&] {
        rt::WidgetForm &form = requirePlanetForm();
        setting(Key::maximiseFormX) = positionText(form.left());
        setting(Key::maximiseFormY) = positionText(form.top());
    });
    step("planetForm_MouseUp", holders::cfMain, [] { writeSettingVar(Key::maximiseFormX); });
    step("planetForm_MouseUp", holders::cfMain, [] { writeSettingVar(Key::maximiseFormY); });
}

QString expandDoubleClickCommand(const QString &command) {
    QString expanded = command;
    if (expanded.contains(QLatin1String("%userprofile%"))) {
        // Linux has no USERPROFILE; the home folder is what the marker means there.
        QString profile = qEnvironmentVariable("USERPROFILE");
        if (profile.isEmpty()) profile = qEnvironmentVariable("HOME");
        expanded.replace(QLatin1String("%userprofile%"), profile);
    }
    if (expanded.contains(QLatin1String("%systemroot%")))
        expanded.replace(QLatin1String("%systemroot%"), qEnvironmentVariable("SYSTEMROOT"));
    return expanded;
}

void PlanetWindow::onDoubleClick() {
    const QString command = setting(Key::dblClickCommand);
    QString trimmed = command;
    while (trimmed.startsWith(QLatin1Char(' '))) trimmed.remove(0, 1);
    if (trimmed.isEmpty()) return;
    QString expanded;
    step("planetForm_DblClick", holders::cfMain, [&] { expanded = expandDoubleClickCommand(command); });
    if (programState().shiftPressed) {
        programState().shiftPressed = false;
        step("planetForm_DblClick", holders::cfMain,
             [&] { platform::shell().open(setting(Key::openFile), programFolder()); });
    } else {
        step("planetForm_DblClick", holders::cfMain,
             [&] { platform::shell().run(expanded, programFolder()); });
    }
}

void PlanetWindow::onKeyDown(int KeyCode, int Shift) {
    trappedVoid("planetForm_KeyDown", holders::cfMain, [&] { handleKeyPress(KeyCode, Shift); });
}

void handleKeyPress(int KeyCode, int Shift) {
    trappedVoid("getkeypress", holders::Module1, [&] {
        ProgramState &state = programState();
        if (state.ctrlPressed || state.shiftPressed) {
            state.ctrlPressed = false;
            state.shiftPressed = false;
        }
        if (Shift != 0) state.shiftPressed = true;
        switch (KeyCode) {
            case 17:
                state.ctrlPressed = true;
                break;
            case 16:
                state.shiftPressed = true;
                break;
            case 116:
                programHooks().reload();
                break;
            default:
                break;
        }
    });
}

void createWidgetWindows() {
    QPoint topLeft;
    step("createFormOnCurrentDisplay", holders::modMain,
         [&] { topLeft = rt::Runtime::instance().displayTopLeft(1); });
    step("createFormOnCurrentDisplay", holders::modMain, [&] {
        if (!widgetObjects().window) widgetObjects().window = new PlanetWindow();
        widgetObjects().window->initAndShow(topLeft.x(), topLeft.y(), 1000, 1000,
                                            QStringLiteral("planet Widget"));
    });
}

void showAtSavedPosition() {
    step("makeVisibleFormElements", holders::Module1,
         [] { requirePlanetForm().setLeft(numericValue(readSetting(Key::maximiseFormX))); });
    step("makeVisibleFormElements", holders::Module1,
         [] { requirePlanetForm().setTop(numericValue(readSetting(Key::maximiseFormY))); });
    step("makeVisibleFormElements", holders::Module1, [] { requirePlanetForm().showForm(); });
}

}  // namespace veyra
