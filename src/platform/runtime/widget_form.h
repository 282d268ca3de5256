#pragma once
// A borderless top-level window with per-pixel alpha that carries widgets. Only what the widgets paint
// is visible, and only the visibly painted pixels take mouse input: clicks elsewhere reach whatever lies
// below, as on a layered window.
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>

#include "platform/desktop_role.h"

namespace veyra::platform {
class CompositingWatch;
}

namespace veyra::rt {

class ImageList;
class WidgetBase;

class WidgetForm : public QWidget {
    Q_OBJECT
public:
    // The level the window manager is told: the one enumeration, from the window-manager layer.
    using Level = platform::DesktopRole::Level;

    // compositing tells the window whether it must be cut to its painted pixels; the window follows it
    // while both exist.
    WidgetForm(const QString &caption, int width, int height, ImageList &images,
               platform::CompositingWatch &compositing);
    ~WidgetForm() override;

    // Widgets, in form pixels (widget units at scale 1).
    void addWidget(WidgetBase *widget, const QString &key, double left, double top, double width,
                   double height);
    void clearWidgets();
    const QList<QPointer<WidgetBase>> &widgets() const { return m_widgets; }

    float left() const { return static_cast<float>(pos().x()); }
    float top() const { return static_cast<float>(pos().y()); }
    void setLeft(double left) { moveTo(left, top()); }
    void setTop(double top) { moveTo(left(), top); }
    void moveTo(double left, double top);
    // The form's own size, which every rule about it reads; the native window behind it may be smaller.
    float formWidth() const { return static_cast<float>(m_formSize.width()); }
    float formHeight() const { return static_cast<float>(m_formSize.height()); }
    // Backs the form with a native window only as large as what its widgets draw (from its top-left
    // corner, so positions stay as they are), instead of the form's whole size: every pixel of it is a
    // pixel of shared memory here and in the window system, cleared and composited on every frame.
    void setBackingFitsDrawing(bool on);

    void showForm();
    void hideForm();
    // Hides the window now and destroys it once control is back in the event loop, so a handler of
    // this very window may close it.
    void closeForm();

    bool taskbarButton() const { return m_taskbarButton; }
    void setTaskbarButton(bool on);
    Level level() const { return m_level; }
    void setLevel(Level level);

    // The part of the window that takes mouse input, as last painted.
    QRegion inputRegion() const { return m_inputRegion; }
    int paintCount() const { return m_paintCount; }

    void requestPaint(WidgetBase *widget);

Q_SIGNALS:
    // The left button's double-click.
    void doubleClicked();
    // Positions in form pixels. A modifier key going down counts as held in its own key press.
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF at);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at);
    void keyPressed(Qt::Key key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WidgetBase *widgetAt(QPointF point) const;
    QPointF pointerInForm(const QMouseEvent *event) const;
    // measured: a widget whose drawing was just measured, into measuredBounds; it is not measured again.
    void fitToDrawing(const WidgetBase *measured = nullptr, const QRect &measuredBounds = QRect());
    // Where the widget's next paint will draw, in form pixels.
    QRect upcomingBounds(WidgetBase &widget);
    void applyWindowFlags();
    platform::DesktopRole role() const;
    void applyRole();
    // Makes a change of the taskbar button or the level and gives the window its new role.
    void changeRole(const std::function<void()> &change);
    // Hides the window and shows it again as a new one, for a role the window manager reads only then.
    void remap();
    void applyShape(bool composited);
    void reportFirstFrame();

    ImageList &m_images;
    QPointer<platform::CompositingWatch> m_compositing;
    QSize m_formSize;
    bool m_backingFitsDrawing = false;
    QList<QPointer<WidgetBase>> m_widgets;
    QRegion m_inputRegion;
    bool m_inputRegionApplied = false;
    bool m_inputEverywhere = false;  // no region set since the window was shown: it takes every click
    bool m_shaped = false;
    bool m_roleToConfirm = false;
    bool m_remapping = false;
    bool m_hiddenWhileRemapping = false;
    bool m_taskbarButton = false;
    Level m_level = Level::Normal;
    int m_paintCount = 0;
    bool m_firstFrameReported = false;
    int m_wheelRemainder = 0;
};

}  // namespace veyra::rt
