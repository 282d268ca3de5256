#pragma once
// Owner of the two widget windows: the planet window with its drag, double-click and key handling, and
// the hidden about window.
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/runtime/widget_form.h"

namespace veyra {

class CfMain : public QObject {
    Q_OBJECT
public:
    static constexpr int kPlanetFormSize = 1200;
    static constexpr int kAboutFormWidth = 350;
    static constexpr int kAboutFormHeight = 675;

    CfMain();
    ~CfMain() override;

    rt::WidgetForm *planetForm() const { return m_planetForm; }
    void setPlanetForm(rt::WidgetForm *form) { m_planetForm = form; }
    rt::WidgetForm *aboutForm() const { return m_aboutForm; }
    void setAboutForm(rt::WidgetForm *form) { m_aboutForm = form; }

    void InitAndShowAsFreeForm(int x, int y, int dx, int dy, const QString &Caption);

    void planetForm_DblClick();
    void planetForm_MouseMove(int Button, int Shift, float x, float y);
    void planetForm_MouseUp(int Button, int Shift, float x, float y);
    void planetForm_KeyDown(int KeyCode, int Shift);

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

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void getkeypress(int KeyCode, int Shift);

}  // namespace veyra
