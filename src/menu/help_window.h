#pragma once
// The one-page help window: one picture that explains the widget; a click on it closes the window.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/error_report.h"

namespace veyra::platform {
struct ScreenMeasure;
}

namespace veyra {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Centred on the screen as measured.
    explicit HelpWindow(const platform::ScreenMeasure &screen);

    // Centres and shows the window.
    void showHelp();
    void onPictureClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Top-left corner that centres the window, frame included, on the screen.
    QPoint centredPlace() const;
    // The window with its frame, as the window manager last reported it.
    QRect outerGeometry() const;
    void keepCentred();

    const platform::ScreenMeasure &m_screen;
    // Runs only for a moment after each opening, while the window manager frames and places the window.
    QTimer m_centring;
    int m_centringTicksLeft = 0;
    int m_ticksCentred = 0;
};

// Opens the compiled help file, or its pages in the browser where nothing opens compiled help. A failure
// is reported under the procedure that asked for the help (the menu's entry by default, the preferences
// window's Help button).
void openHelpFile(const Procedure &where = procedures::menuForm::mnuHelpHTM_Click);
// The same for the help below a given program folder ("<folder>/help/Help.chm").
void openHelpFileFrom(const QString &folder, const Procedure &where = procedures::menuForm::mnuHelpHTM_Click);

}  // namespace veyra
