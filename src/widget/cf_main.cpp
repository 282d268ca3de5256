/*
 * Creates and wires the program's two windows and handles input on the planet window.
 * InitAndShowAsFreeForm builds the planet window, hooks its mouse and key handlers to the members
 * below, shows it, then builds the about window without showing it. Both widget objects are stored
 * in objects() so the handlers and other modules can reach them. Mouse moves drag the window by
 * the offset from a grab point recorded while no button is down, a mouse-up saves its position to
 * the settings, a double-click runs or opens a configured target, and key presses update the
 * shared modifier flags in g().
 */
#include "widget/cf_main.h"

#include "app/error_report.h"
#include "app/globals.h"
#include "app/lifecycle.h"
#include "app/numeric_text.h"
#include "app/placement.h"
#include "app/program_folder.h"
#include "app/settings_file.h"
#include "app/settings_vars.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/shell.h"
#include "prefs/planet_prefs.h"
#include "widget/cw_about.h"
#include "widget/cw_planet.h"
#include "widget/widget_objects.h"

namespace veyra {
namespace {

// Shows the message only for a real failure and carries on with the next statement.
template <typename Body>
void step(const char *procedure, Holder holder, Body &&body) {
    // Any failure is swallowed after reporting, so callers put each statement in its own step to
    // keep going past one that fails.
    try {
        body();
    } catch (const ProgramError &e) {
        if (e.number() != 0) reportCurrentException(procedure, holder);
    } catch (...) {
        reportCurrentException(procedure, holder);
    }
}

}  // namespace

CfMain::CfMain() = default;

CfMain::~CfMain() = default;

void CfMain::InitAndShowAsFreeForm(int x, int y, int, int, const QString &Caption) {
    // The dx and dy arguments are ignored; the planet window is always created as a square of
    // kPlanetFormSize.
    trappedVoid("InitAndShowAsFreeForm", cfMainHolder, [&] {
        rt::Runtime &runtime = rt::Runtime::instance();
        m_planetForm = runtime.createForm(Caption, kPlanetFormSize, kPlanetFormSize);
        // Handlers are attached before the window is shown so no early event is missed.
        m_planetForm->onDblClick = [this] { planetForm_DblClick(); };
        m_planetForm->onMouseMove = [this](int b, int s, float px, float py) {
            planetForm_MouseMove(b, s, px, py);
        };
        m_planetForm->onMouseUp = [this](int b, int s, float px, float py) {
            planetForm_MouseUp(b, s, px, py);
        };
        m_planetForm->onKeyDown = [this](int key, int s) { planetForm_KeyDown(key, s); };

        auto *planet = new CwPlanet();
        planet->setParent(this);
        m_planetForm->addWidget(planet->Widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
        // Registered here so the mouse handlers and other modules can reach the planet widget,
        // which may still be null if creation failed.
        objects().planetWidget = planet;

        m_planetForm->moveTo(static_cast<float>(x), static_cast<float>(y));
        m_planetForm->showForm();
        setWindowZordering();

        m_aboutForm = runtime.createForm(Caption, kAboutFormWidth, kAboutFormHeight);
        auto *about = new CwAbout();
        about->setParent(this);
        m_aboutForm->addWidget(about->Widget(), QStringLiteral("about"), 0, 0, 470, 670);
        objects().aboutWidget = about;
    });
}

void CfMain::planetForm_MouseMove(int Button, int, float x, float y) {
    CwPlanet *planet = objects().planetWidget;
    bool locked = false;
    // If reading the lock fails, locked stays false and the drag goes ahead.
    step("planetForm_MouseMove", cfMainHolder, [&] { locked = planet && planet->Locked(); });
    if (locked) return;
    if (setting("ignoreMouse") == QLatin1String("1")) return;
    // With no button down the pointer position becomes the grab point; with a button held the
    // window moves by the pointer's offset from it, e.g. grab (40, 30) and pointer (45, 38) moves
    // it 5 right and 8 down.
    if (Button == 0) {
        m_grabX = x;
        m_grabY = y;
        return;
    }
    step("planetForm_MouseMove", cfMainHolder, [&] {
        rt::WidgetForm &form = requirePlanetForm();
        form.moveTo(form.left() + x - m_grabX, form.top() + y - m_grabY);
    });
}

void CfMain::planetForm_MouseUp(int, int, float, float) {
    CwPlanet *planet = objects().planetWidget;
    if (planet && planet->Locked()) return;
    if (PlanetPrefs::IsVisible()) return;
    step("planetForm_MouseUp", cfMainHolder, [&] {
        rt::WidgetForm &form = requirePlanetForm();
        setting("maximiseFormX") = positionText(form.left());
        setting("maximiseFormY") = positionText(form.top());
    });
    // Each setting is written in its own step so a failed write of X still lets Y be written.
    step("planetForm_MouseUp", cfMainHolder, [] { writeSettingVar("maximiseFormX"); });
    step("planetForm_MouseUp", cfMainHolder, [] { writeSettingVar("maximiseFormY"); });
}

QString expandDoubleClickCommand(const QString &command) {
    QString expanded = command;
    // Only the exact lower-case markers are replaced, every occurrence; an unset variable expands
    // to an empty string.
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

void CfMain::planetForm_DblClick() {
    const QString command = setting("dblClickCommand");
    QString trimmed = command;
    while (trimmed.startsWith(QLatin1Char(' '))) trimmed.remove(0, 1);
    if (trimmed.isEmpty()) return;
    QString expanded;
    step("planetForm_DblClick", cfMainHolder, [&] { expanded = expandDoubleClickCommand(command); });
    // Shift held at the double-click opens the "openFile" setting instead, and the flag is cleared
    // so the next double-click runs the command.
    if (g().shiftPressed) {
        g().shiftPressed = false;
        step("planetForm_DblClick", cfMainHolder,
             [&] { platform::shell().open(setting("openFile"), programFolder()); });
    } else {
        step("planetForm_DblClick", cfMainHolder, [&] { platform::shell().run(expanded, programFolder()); });
    }
}

void CfMain::planetForm_KeyDown(int KeyCode, int Shift) {
    trappedVoid("planetForm_KeyDown", cfMainHolder, [&] { getkeypress(KeyCode, Shift); });
}

void getkeypress(int KeyCode, int Shift) {
    trappedVoid("getkeypress", Module1, [&] {
        Globals &globals = g();
        // Any modifier flag from the previous key is cleared first, so a flag lasts only until the
        // next key press unless this key sets it again.
        if (globals.ctrlPressed || globals.shiftPressed) {
            globals.ctrlPressed = false;
            globals.shiftPressed = false;
        }
        // Any non-zero Shift state sets the shift flag, whatever the key code.
        if (Shift != 0) globals.shiftPressed = true;
        switch (KeyCode) {
            case 17:
                globals.ctrlPressed = true;
                break;
            case 16:
                globals.shiftPressed = true;
                break;
            case 116:
                reloadWidget();
                break;
            default:
                break;
        }
    });
}

void createFormOnCurrentDisplay() {
    QPoint topLeft;
    // If the display query fails, topLeft stays at (0, 0) and the window opens there.
    step("createFormOnCurrentDisplay", modMain, [&] { topLeft = rt::Runtime::instance().displayTopLeft(1); });
    step("createFormOnCurrentDisplay", modMain, [&] {
        // The owner is created once and reused on later calls.
        if (!objects().fMain) objects().fMain = new CfMain();
        objects().fMain->InitAndShowAsFreeForm(topLeft.x(), topLeft.y(), 1000, 1000,
                                               QStringLiteral("planet Widget"));
    });
}

void makeVisibleFormElements() {
    // Left, top and show each get their own step so an unreadable position still lets the window
    // be shown.
    step("makeVisibleFormElements", Module1,
         [] { requirePlanetForm().setLeft(numericValue(readSetting(QStringLiteral("maximiseFormX")))); });
    step("makeVisibleFormElements", Module1,
         [] { requirePlanetForm().setTop(numericValue(readSetting(QStringLiteral("maximiseFormY")))); });
    step("makeVisibleFormElements", Module1, [] { requirePlanetForm().showForm(); });
}

}  // namespace veyra
