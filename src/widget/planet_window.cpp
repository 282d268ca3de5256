/*
 * Builds and runs the widget's two forms: createWindows makes the planet form, with its planet
 * widget and wheel zoom, and the about form through initForms. showAtSavedPosition then places the
 * planet form from the stored left and top and shows it, and unloadWindows takes both forms down
 * again. Form events come back through Qt connections: a drag moves the form by the pointer's
 * offset from where it was grabbed, releasing stores the new place, a double-click runs or opens
 * the configured command, and key presses update the shared HeldKeys that decides which of the two
 * a double-click does. Actions of several parts go through steps, so a failing part does not stop
 * the ones after it, and single actions run inside trappedVoid or trapped under their procedure
 * name. The forms and widgets are held through QPointer, and requirePlanet and requirePlanetForm
 * throw the object-not-set failure when one is missing.
 */
#include "widget/planet_window.h"

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/program_folder.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_measure.h"
#include "platform/shell.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "widget/about_overlay.h"
#include "widget/planet_widget.h"
#include "widget/wheel_zoom.h"

namespace veyra {
namespace {

// Runs each step in turn; a failing step shows its message only for a real failure, and the next
// step runs all the same.
template <typename... Steps>
void steps(const Procedure &where, Steps &&...body) {
    // Each step gets its own try. A ProgramError numbered 0 ends that step without a report, while
    // any other ProgramError or any other exception is reported under where. The fold at the end
    // calls one for every step from left to right, so a failure never skips the later steps.
    const auto one = [&where](auto &&statement) {
        try {
            statement();
        } catch (const ProgramError &e) {
            if (e.number() != 0) reportCurrentException(where);
        } catch (...) {
            reportCurrentException(where);
        }
    };
    (one(body), ...);
}

}  // namespace

PlanetWindow::PlanetWindow(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen,
                           platform::CompositingWatch &compositing, std::function<bool()> preferencesOpen)
    : m_state(state),
      m_settings(settings),
      m_screen(screen),
      m_compositing(compositing),
      m_preferencesOpen(std::move(preferencesOpen)) {
    // A level change that arrives before initForms has made the planet form is not applied here;
    // initForms calls applyLevelSetting itself once the form exists.
    connect(&m_state, &WidgetState::levelSet, this, [this] {
        if (m_planetForm) applyLevel();
    });
}

PlanetWindow::~PlanetWindow() {
    unloadWindows();
}

PlanetWidget *PlanetWindow::planet() const {
    return m_planet;
}

AboutOverlay *PlanetWindow::about() const {
    return m_about;
}

PlanetWidget &PlanetWindow::requirePlanet() const {
    if (!m_planet) throwObjectNotSet();
    return *m_planet;
}

rt::WidgetForm &PlanetWindow::requirePlanetForm() const {
    if (!m_planetForm) throwObjectNotSet();
    return *m_planetForm;
}

void PlanetWindow::applyLevel() {
    trappedVoid(procedures::modMain::setWindowZordering,
                [this] { requirePlanetForm().setLevel(m_state.level()); });
}

void PlanetWindow::applyLevelSetting() {
    m_state.applyLevelSetting();
}

void PlanetWindow::unloadWindows() {
    // Widgets are taken off both forms before either form closes, and both form pointers are
    // cleared afterwards, so planetForm() and aboutForm() return null from then on and a second
    // call finds nothing to do.
    if (m_aboutForm) m_aboutForm->clearWidgets();
    if (m_planetForm) m_planetForm->clearWidgets();
    if (m_aboutForm) m_aboutForm->closeForm();
    if (m_planetForm) m_planetForm->closeForm();
    m_aboutForm = nullptr;
    m_planetForm = nullptr;
}

void PlanetWindow::initForms(QPoint topLeft, const QString &caption) {
    trappedVoid(procedures::cfMain::InitAndShowAsFreeForm, [&] {
        rt::ImageList &images = rt::Runtime::instance().imageList();
        m_planetForm = new rt::WidgetForm(caption, kPlanetFormSize, kPlanetFormSize, images, m_compositing);
        connect(m_planetForm, &rt::WidgetForm::doubleClicked, this, &PlanetWindow::onDoubleClick);
        // The lambda drops the keyboard modifiers, which onMouseMove does not use.
        connect(m_planetForm, &rt::WidgetForm::mouseMoved, this,
                [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF at) {
                    onMouseMove(buttons, at);
                });
        connect(m_planetForm, &rt::WidgetForm::mouseReleased, this, &PlanetWindow::onMouseUp);
        connect(m_planetForm, &rt::WidgetForm::keyPressed, this, &PlanetWindow::onKeyDown);

        m_planet = new PlanetWidget(m_state);
        m_planet->setParent(this);
        connect(m_planet, &PlanetWidget::contextMenuRequested, this, &PlanetWindow::contextMenuRequested);
        // The planet widget belongs to this object and the WheelZoom belongs to the planet widget,
        // so the zoom handler goes when the widget does.
        new WheelZoom(*m_planet->widget(), m_state, m_planet);
        m_planetForm->addWidget(m_planet->widget(), QStringLiteral("planet widget"), 0, 0, 1000, 1000);
        m_planetForm->setBackingFitsDrawing(true);

        // Start-up used to show the form here at the display's corner and again at its stored place
        // straight after; it is shown once, at the stored place. A window manager reads a window's kind
        // as it maps it, and not every one follows a change of it later (openbox): the level and the
        // taskbar listing are the window's from its first showing, so no taskbar shows a button for a
        // moment either.
        m_planetForm->moveTo(topLeft.x(), topLeft.y());
        m_planetForm->setTaskbarButton(m_settings.showTaskbar());
        trappedVoid(procedures::modMain::setWindowZordering, [this] { applyLevelSetting(); });

        // The about form is made last and is not shown here; showAbout centres it and shows it.
        m_aboutForm = new rt::WidgetForm(caption, kAboutFormWidth, kAboutFormHeight, images, m_compositing);
        m_about = new AboutOverlay(m_aboutForm);
        m_about->setParent(this);
        m_aboutForm->addWidget(m_about->widget(), QStringLiteral("about"), 0, 0, 470, 670);
    });
}

void PlanetWindow::onMouseMove(Qt::MouseButtons buttons, QPointF at) {
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    // A locked state only stops the drag once the planet widget exists.
    if (m_planet && m_state.locked()) return;
    if (m_state.ignoresMouse()) return;
    // With no button held, each move just records the grab point. The first move with a button
    // down then shifts the form by the pointer's distance from that point: grabbed at (30, 40) and
    // seen at (36, 37), the form moves 6 right and 3 up.
    if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
        m_grabX = x;
        m_grabY = y;
        return;
    }
    steps(procedures::cfMain::planetForm_MouseMove, [&] {
        rt::WidgetForm &form = requirePlanetForm();
        form.moveTo(form.left() + x - m_grabX, form.top() + y - m_grabY);
    });
}

void PlanetWindow::onMouseUp() {
    if (m_planet && m_state.locked()) return;
    if (m_preferencesOpen()) return;
    // The settings are set first from the form's current left and top, then stored from what the
    // settings now hold. If the first step fails, the store steps still write whatever place the
    // settings already held.
    steps(
        procedures::cfMain::planetForm_MouseUp,
        [this] {
            rt::WidgetForm &form = requirePlanetForm();
            m_settings.set(Key::planetLeft, positionText(form.left()), ChangeOrigin::Drag);
            m_settings.set(Key::planetTop, positionText(form.top()), ChangeOrigin::Drag);
        },
        // Each written in a step of its own, as the place held so far is when the window is gone.
        [this] { m_settings.store(Key::planetLeft, m_settings.text(Key::planetLeft), ChangeOrigin::Drag); },
        [this] { m_settings.store(Key::planetTop, m_settings.text(Key::planetTop), ChangeOrigin::Drag); });
}

// Every occurrence of each marker is replaced. %userprofile% falls back to HOME when USERPROFILE
// is empty or unset, and an unset SYSTEMROOT turns its marker into nothing: with HOME=/home/u and
// no USERPROFILE, "%userprofile%/run.sh" becomes "/home/u/run.sh".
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
    const QString command = m_settings.doubleClickCommand();
    // Leading spaces are stripped only to decide whether there is a command at all. A command of
    // nothing but spaces does nothing, while a real command is expanded and run with its spaces.
    QString trimmed = command;
    while (trimmed.startsWith(QLatin1Char(' '))) trimmed.remove(0, 1);
    if (trimmed.isEmpty()) return;
    QString expanded;
    steps(
        procedures::cfMain::planetForm_DblClick, [&] { expanded = expandDoubleClickCommand(command); },
        [&] {
            // With Shift remembered, the double-click opens the shift file instead of running the
            // command and clears the Shift, so only the next double-click does so; both start from
            // the program folder.
            if (m_heldKeys.shiftPressed) {
                m_heldKeys.shiftPressed = false;
                platform::shell().open(m_settings.shiftDoubleClickFile(), programFolder());
            } else {
                platform::shell().run(expanded, programFolder());
            }
        });
}

void PlanetWindow::onKeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    trappedVoid(procedures::cfMain::planetForm_KeyDown, [&] {
        // F5 asks for a reload; any other key only updates m_heldKeys.
        if (handleKeyPress(m_heldKeys, key, modifiers)) Q_EMIT reloadRequested();
    });
}

bool handleKeyPress(HeldKeys &state, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return trapped(procedures::Module1::getkeypress, [&] {
        // Each key press first forgets the earlier Ctrl and Shift, so the flags describe only the
        // latest press. Any of the Shift, Ctrl or Alt modifiers sets shiftPressed, and only the
        // Ctrl key itself sets ctrlPressed. Example: F5 pressed with no modifier returns true and
        // leaves both flags false.
        if (state.ctrlPressed || state.shiftPressed) {
            state.ctrlPressed = false;
            state.shiftPressed = false;
        }
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            state.shiftPressed = true;
        switch (key) {
            case Qt::Key_Control:
                state.ctrlPressed = true;
                break;
            case Qt::Key_Shift:
                state.shiftPressed = true;
                break;
            case Qt::Key_F5:
                return true;
            default:
                break;
        }
        return false;
    });
}

void PlanetWindow::createWindows() {
    // topLeft stays (0, 0) if the display's corner cannot be read, and initForms still runs with
    // it.
    QPoint topLeft;
    steps(
        procedures::modMain::createFormOnCurrentDisplay,
        [&] { topLeft = rt::Runtime::instance().displayTopLeft(1); },
        [&] { initForms(topLeft, QStringLiteral("planet Widget")); });
}

void PlanetWindow::showAtSavedPosition() {
    // Each coordinate is set in a step of its own, and the form is shown even if reading a stored
    // coordinate failed.
    steps(
        procedures::Module1::makeVisibleFormElements,
        [this] { requirePlanetForm().setLeft(numericValue(readSetting(Key::planetLeft))); },
        [this] { requirePlanetForm().setTop(numericValue(readSetting(Key::planetTop))); },
        [this] { requirePlanetForm().showForm(); });
}

void PlanetWindow::showAbout() {
    trappedVoid(procedures::Module1::aboutClickEvent, [this] {
        if (!m_aboutForm || !m_about) throwObjectNotSet();
        rt::WidgetForm *form = m_aboutForm;
        const platform::ScreenMeasure &state = m_screen;
        // The form is centred on the screen's pixel size. On a 1920 x 1080 screen, with formWidth
        // 350 and formHeight 675, the top is 540 - 337.5 = 202.5 and the left is 960 - 175 = 785.
        form->setTop(static_cast<float>(state.screenHeightPx / 2.0 - form->formHeight() / 2.0));
        form->setLeft(static_cast<float>(state.screenWidthPx / 2.0 - form->formWidth() / 2.0));
        // Shown twice over in the original sequence; once is the same here.
        form->showForm();
        m_about->setShowing(true);
        m_about->widget()->refresh();
        // A minimized about form is restored once it has been shown.
        if (form->isMinimized()) form->setWindowState(Qt::WindowNoState);
    });
}

}  // namespace veyra
