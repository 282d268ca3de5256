#pragma once
// Owner of the two widget windows: the planet window with its drag, double-click and key handling, and
// the hidden about window.
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/runtime/widget_form.h"

namespace veyra {

class PlanetWindow : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlanetFormSize = 1200;
    static constexpr int kAboutFormWidth = 350;
    static constexpr int kAboutFormHeight = 675;

    PlanetWindow();
    ~PlanetWindow() override;

    rt::WidgetForm *planetForm() const { return m_planetForm; }
    void setPlanetForm(rt::WidgetForm *form) { m_planetForm = form; }
    rt::WidgetForm *aboutForm() const { return m_aboutForm; }
    void setAboutForm(rt::WidgetForm *form) { m_aboutForm = form; }

    void initAndShow(int x, int y, int dx, int dy, const QString &Caption);

    void onDoubleClick();
    void onMouseMove(int Button, int Shift, float x, float y);
    void onMouseUp(int Button, int Shift, float x, float y);
    void onKeyDown(int KeyCode, int Shift);

    float grabX() const { return m_grabX; }
    float grabY() const { return m_grabY; }

private:
    QPointer<rt::WidgetForm> m_planetForm;
    QPointer<rt::WidgetForm> m_aboutForm;
    float m_grabX = 0;
    float m_grabY = 0;
};

// The double-click command with "%userprofile%" and "%systemroot%" (exact lower case) expanded.
QString expandDoubleClickCommand(const QString &command);

void createWidgetWindows();
void showAtSavedPosition();
void handleKeyPress(int KeyCode, int Shift);

}  // namespace veyra
