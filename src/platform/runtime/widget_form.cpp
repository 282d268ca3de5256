#include "platform/runtime/widget_form.h"

#include <QBackingStore>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "platform/desktop_role.h"
#include "platform/input_region.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/widget_base.h"
#include "platform/window_shape.h"

namespace veyra::rt {

namespace {

// A window with an alpha channel has the region about to be repainted cleared to transparent by its
// backing store already; clearing it again costs a full pass over up to 5.5 MB per frame. Painting into
// anything else (render(), a grab) still needs the clear in the paint handler.
bool paintsOnClearedBackingStore(QWidget *window, QPainter &painter) {
    QBackingStore *store = window->backingStore();
    QPaintEngine *engine = painter.paintEngine();
    if (!store || !engine || engine->paintDevice() != store->paintDevice()) return false;
    QPaintDevice *device = store->paintDevice();
    return device->devType() == QInternal::Image && static_cast<QImage *>(device)->hasAlphaChannel();
}

}  // namespace

WidgetForm::WidgetForm(const QString &caption, int width, int height, ImageList &images,
                       platform::CompositingWatch &compositing)
    : QWidget(nullptr), m_images(images), m_compositing(&compositing), m_formSize(width, height) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window is a tool window that is rarely the active one; its hover text must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowTitle(caption);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A widget never takes the keyboard from the window the user is typing in: not at start, reload,
    // a change of level or when it shows again. A click on it may (F5 needs the keyboard).
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Nothing of the window is to be seen before its first painted frame: the window system would show
    // whatever its new window holds until then.
    setWindowOpacity(0.0);
    applyWindowFlags();
    resize(width, height);
    connect(&compositing, &platform::CompositingWatch::compositingChanged, this, [this](bool composited) {
        if (!isVisible()) return;
        applyShape(composited);
        update();
    });
}

WidgetForm::~WidgetForm() = default;

void WidgetForm::addWidget(WidgetBase *widget, const QString &key, double left, double top, double width,
                           double height) {
    widget->m_form = this;
    widget->m_key = key;
    widget->m_geometry = QRectF(left, top, width, height);
    if (!widget->parent()) widget->setParent(this);
    m_widgets.append(widget);
    if (!widget->toolTip().isEmpty()) setToolTip(widget->toolTip());
    update(widget->m_geometry.toAlignedRect());
}

void WidgetForm::clearWidgets() {
    for (const QPointer<WidgetBase> &widget : std::as_const(m_widgets))
        if (widget) widget->m_form = nullptr;
    m_widgets.clear();
    update();
}

void WidgetForm::moveTo(double left, double top) {
    // Positions come from a text file; keep absurd values from overflowing the window system's range.
    static constexpr double kFar = 1.0e6;
    const auto clampAxis = [](double v) { return std::isfinite(v) ? qRound(qBound(-kFar, v, kFar)) : 0; };
    move(clampAxis(left), clampAxis(top));
}

void WidgetForm::setBackingFitsDrawing(bool on) {
    m_backingFitsDrawing = on;
    if (on)
        fitToDrawing();
    else
        resize(m_formSize);
}

void WidgetForm::fitToDrawing(const WidgetBase *measured, const QRect &measuredBounds) {
    if (!m_backingFitsDrawing) return;
    QRect drawn;
    for (const QPointer<WidgetBase> &widget : std::as_const(m_widgets))
        if (widget) drawn |= widget == measured ? measuredBounds : upcomingBounds(*widget);
    // Whole steps, so that a wheel turned notch by notch seldom resizes the window (each resize is a
    // new shared-memory backing store); never past the form's own size.
    static constexpr int kStep = 64;
    const auto stepped = [](int extent, int limit) {
        return qBound(kStep, (extent + kStep - 1) / kStep * kStep, qMax(kStep, limit));
    };
    const QSize wanted(qMin(stepped(drawn.right() + 1, m_formSize.width()), m_formSize.width()),
                       qMin(stepped(drawn.bottom() + 1, m_formSize.height()), m_formSize.height()));
    if (wanted != size()) resize(wanted);
}

platform::DesktopRole WidgetForm::role() const {
    return {m_taskbarButton, m_level};
}

void WidgetForm::applyRole() {
    platform::applyDesktopRole(this, role());
}

void WidgetForm::changeRole(const std::function<void()> &change) {
    const Qt::WindowFlags flagsBefore = windowFlags();
    const platform::DesktopRole before = role();
    change();
    platform::keepAboveOtherDesktopWindows(this, m_level == Level::Bottom);
    applyWindowFlags();
    // A change of flags has shown the window afresh already, with its new role.
    if (windowFlags() != flagsBefore || !isVisible()) return;
    if (m_remapping) return;  // shown again with the role it has by then
    if (platform::roleChangeNeedsRemap(before, role())) {
        remap();
        return;
    }
    applyRole();
}

void WidgetForm::remap() {
    // Hidden, and shown again as a new window once the window manager has let go of the old one: one
    // mapped again too soon may be taken for the old one and stay unmapped.
    m_remapping = true;
    hide();
    auto *poll = new QTimer(this);
    poll->setInterval(10);
    // Not every window manager says it has let go (none runs, or one that never marked it): a short
    // wait then does.
    static constexpr int kMostPolls = 50;
    connect(poll, &QTimer::timeout, this, [this, poll, polls = 0]() mutable {
        if (!platform::releasedByWindowManager(this) && ++polls < kMostPolls) return;
        poll->deleteLater();
        m_remapping = false;
        if (m_hiddenWhileRemapping) {
            m_hiddenWhileRemapping = false;
            return;
        }
        showForm();
    });
    poll->start();
}

void WidgetForm::applyShape(bool composited) {
    // Without a compositor the window is cut to what is painted, or it would show as a black square.
    if (composited) {
        if (m_shaped) platform::removeWindowShape(this);
        m_shaped = false;
    } else {
        platform::applyWindowShape(this, m_inputRegion);
        m_shaped = true;
    }
}

void WidgetForm::showForm() {
    m_hiddenWhileRemapping = false;
    if (m_remapping) return;  // shown once the old window is let go of
    fitToDrawing();
    if (!isVisible()) {
        // The window manager reads the window's kind and states as it maps it.
        applyRole();
        m_roleToConfirm = true;
        m_shaped = false;
        // A window outliving the program that made it is drawn as on a blending screen.
        applyShape(!m_compositing || m_compositing->composited());
    }
    if (!m_inputRegionApplied) {
        // Until its first paint the window takes clicks everywhere, from the moment it maps. mutter
        // finds the window under a pointer that has not moved only as a window maps or moves, not when
        // its input region changes later: a window mapped taking no clicks (after F5 the pointer rests
        // where it clicked) would lose every click there until the pointer left the spot.
        // A window shown again has its outline already.
        m_inputEverywhere = m_inputRegion.isEmpty();
        if (m_inputEverywhere)
            platform::takeInputEverywhere(this);
        else
            platform::applyInputRegion(this, m_inputRegion);
        m_inputRegionApplied = true;
    }
    show();
}

void WidgetForm::hideForm() {
    if (m_remapping) m_hiddenWhileRemapping = true;
    hide();
}

void WidgetForm::closeForm() {
    if (m_remapping) m_hiddenWhileRemapping = true;
    hide();
    clearWidgets();
    deleteLater();
}

void WidgetForm::setTaskbarButton(bool on) {
    if (on == m_taskbarButton) return;
    changeRole([&] { m_taskbarButton = on; });
}

void WidgetForm::setLevel(Level level) {
    if (level != m_level) changeRole([&] { m_level = level; });
    if (level == Level::Normal) raise();
}

void WidgetForm::applyWindowFlags() {
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    flags |= platform::desktopRoleFlags(role());
    if (flags == windowFlags()) return;
    // Changing the flags of a shown window re-creates it hidden; bring it back where it was.
    const bool wasVisible = isVisible();
    const QPoint where = pos();
    setWindowFlags(flags);
    move(where);
    if (wasVisible) {
        m_inputRegionApplied = false;
        showForm();
        if (!m_inputEverywhere) platform::applyInputRegion(this, m_inputRegion);
    }
}

void WidgetForm::requestPaint(WidgetBase *widget) {
    if (!widget) {
        fitToDrawing();
        update();
        return;
    }
    // Where the widget will draw serves both the window's size and the area repainted; a widget that
    // does not say so is measured once, which runs its whole paint handler.
    QRect upcoming;
    const QRectF g = widget->geometry();
    const bool measured = m_backingFitsDrawing || widget->m_hasPainted;
    if (measured) upcoming = upcomingBounds(*widget);
    fitToDrawing(measured ? widget : nullptr, upcoming);
    const QRect area = g.toAlignedRect() & rect();
    if (!widget->m_hasPainted) {
        update(area);
        return;
    }
    // Only what was drawn last time and what will be drawn now is repainted: the widget is mostly
    // empty space, and every repainted pixel is cleared, drawn and handed to the window system.
    const QRegion dirty = (QRegion(widget->m_paintedBounds) + QRegion(upcoming)) & area;
    if (!dirty.isEmpty()) update(dirty);
}

QRect WidgetForm::upcomingBounds(WidgetBase &widget) {
    const QRectF g = widget.geometry();
    if (widget.m_drawingArea) {
        // Rounded as a drawn picture's pixels are.
        const QRectF area = widget.m_drawingArea->translated(g.topLeft());
        return QRect(qRound(area.left()), qRound(area.top()), qMax(1, qRound(area.width())),
                     qMax(1, qRound(area.height())));
    }
    QRect bounds;
    PaintContext measure(QTransform::fromTranslate(g.left(), g.top()), m_images, bounds);
    Q_EMIT widget.paint(measure, g.left(), g.top(), g.width(), g.height());
    return bounds;
}

void WidgetForm::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    if (!paintsOnClearedBackingStore(this, painter)) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(event->rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    QRegion footprint;
    for (const QPointer<WidgetBase> &widget : std::as_const(m_widgets)) {
        if (!widget) continue;
        const QRectF area = widget->geometry();
        painter.save();
        painter.translate(area.topLeft());
        QRect bounds;
        PaintContext paint(painter, m_images, footprint, bounds);
        Q_EMIT widget->paint(paint, area.left(), area.top(), area.width(), area.height());
        painter.restore();
        widget->m_paintedBounds = bounds;
        widget->m_hasPainted = true;
    }
    if (m_shaped) {
        // Without a compositor nothing blends the anti-aliased edge with what lies behind: its pixels
        // would show as they are stored, darkened by their own transparency, a dark rim round the disc.
        // They are blended with a mid tone instead, which sits well on light and dark desktops alike.
        painter.setClipRegion(footprint & event->region());
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
    }
    ++m_paintCount;
    if (footprint != m_inputRegion || !m_inputRegionApplied || m_inputEverywhere) {
        m_inputEverywhere = false;
        m_inputRegion = footprint;
        platform::applyInputRegion(this, m_inputRegion);
        m_inputRegionApplied = true;
        if (m_shaped) platform::applyWindowShape(this, m_inputRegion);
    }
    // The first frame that shows something: a frame painted before the settings are applied is empty.
    // The window becomes visible once that frame has gone to the window system, which happens when
    // this handler returns.
    // Some window managers (mutter) drop states they find on a window as they map it; once the window
    // is on screen and theirs, they are asked for them again.
    if (m_roleToConfirm) {
        m_roleToConfirm = false;
        QMetaObject::invokeMethod(
            this, [this] { applyRole(); }, Qt::QueuedConnection);
    }
    if (!m_firstFrameReported && !footprint.isEmpty()) {
        m_firstFrameReported = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowOpacity(1.0);
                reportFirstFrame();
            },
            Qt::QueuedConnection);
    }
}

void WidgetForm::reportFirstFrame() {
    // Lets the run script, the end-to-end tests and the benchmark know the first frame is on screen.
    const QString marker = qEnvironmentVariable("VEYRA_FIRST_FRAME_MARKER");
    if (marker.isEmpty() || m_widgets.isEmpty()) return;
    QFile file(marker);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(windowTitle().toUtf8() + '\n');
}

WidgetBase *WidgetForm::widgetAt(QPointF point) const {
    for (auto it = m_widgets.crbegin(); it != m_widgets.crend(); ++it)
        if (*it && (*it)->geometry().contains(point)) return *it;
    return nullptr;
}

void WidgetForm::mousePressEvent(QMouseEvent *event) {
    platform::takeKeyboardForClick(this, static_cast<unsigned long>(event->timestamp()));
    const QPointer<WidgetForm> self(this);
    if (WidgetBase *widget = widgetAt(event->position())) {
        const QPointF local = event->position() - widget->geometry().topLeft();
        Q_EMIT widget->mouseDown(event->button(), event->modifiers(), local);
    }
    if (self) event->accept();
}

QPointF WidgetForm::pointerInForm(const QMouseEvent *event) const {
    // A motion event queued before the window last moved carries a position relative to where the
    // window was then; counted again against the new place, a fast drag would overshoot. The pointer's
    // place on the screen does not go stale, so the position is taken from it and the window's place
    // now.
    return event->globalPosition() - QPointF(pos());
}

void WidgetForm::mouseMoveEvent(QMouseEvent *event) {
    Q_EMIT mouseMoved(event->buttons(), event->modifiers(), pointerInForm(event));
}

void WidgetForm::mouseReleaseEvent(QMouseEvent *event) {
    Q_EMIT mouseReleased(event->button(), event->modifiers(), pointerInForm(event));
}

void WidgetForm::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) Q_EMIT doubleClicked();
}

void WidgetForm::wheelEvent(QWheelEvent *event) {
    WidgetBase *widget = widgetAt(event->position());
    if (!widget || !widget->receivesWheel()) return;
    // Whole lines only; a high-resolution wheel's partial steps add up.
    m_wheelRemainder += event->angleDelta().y();
    const int lines = m_wheelRemainder / 120;
    if (lines == 0) return;
    m_wheelRemainder -= lines * 120;
    Q_EMIT widget->mouseWheel(event->buttons(), event->modifiers(), event->angleDelta().y(), -lines,
                              event->globalPosition());
}

void WidgetForm::keyPressEvent(QKeyEvent *event) {
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // X reports the modifiers as they were before the key went down; the key that has just gone down
    // is held too.
    if (event->key() == Qt::Key_Shift) modifiers |= Qt::ShiftModifier;
    if (event->key() == Qt::Key_Control) modifiers |= Qt::ControlModifier;
    if (event->key() == Qt::Key_Alt) modifiers |= Qt::AltModifier;
    Q_EMIT keyPressed(static_cast<Qt::Key>(event->key()), modifiers);
}

}  // namespace veyra::rt
