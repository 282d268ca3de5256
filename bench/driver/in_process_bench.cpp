/*
 * Times, inside this process, a Ctrl+wheel notch and a plain repaint of the program's planet
 * window, each on screen and painted into an image, plus a bare Qt window's repaint and the
 * program's handling of screen changes. measureInProcess starts the program. measure finds the
 * planet and its form, waits for the window to show, learns which wheel direction enlarges, and
 * runs each series through repeat, which drops warm-up runs and counts rescales and helper bands.
 * The on-screen series run first, then the bare window, which hides the form meanwhile, then the
 * into-image series. The screen changes come last: they override the screen metrics and put them
 * back.
 */
#include "driver/in_process_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <ctime>
#include <functional>
#include <stdexcept>

#include "app/background_timers.h"
#include "app/program.h"
#include "driver/program_in_process.h"
#include "platform/runtime/band_helper.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "platform/screen_metrics.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra::bench {
namespace {

// The zoom alternates between these two; wheelNotch uses their midpoint to choose the direction.
constexpr double kSmallerZoom = 1.18;
constexpr double kLargerZoom = 1.2;
constexpr int kWarmUpIterations = 10;
// One notch of a standard wheel, in angleDelta units.
constexpr int kWheelNotch = 120;

// Polls the event loop in 20 ms slices for up to 10 s, until the form has painted once and its
// native window is exposed.
bool waitUntilShown(rt::WidgetForm *form) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (form->paintCount() > 0 && form->windowHandle() && form->windowHandle()->isExposed()) return true;
    }
    return false;
}

// Ctrl + one wheel notch over the picture, delivered as the window system would deliver it.
void sendWheel(rt::WidgetForm *form, int angle) {
    // A fixed point in form coordinates; the global position is derived from it, since a wheel
    // event carries both.
    const QPointF where(200, 200);
    QWheelEvent event(where, form->mapToGlobal(where), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form, &event);
}

struct Subject {
    PlanetWidget *planet = nullptr;
    rt::WidgetForm *form = nullptr;
    int enlargingAngle = kWheelNotch;  // which way a notch enlarges depends on the configured direction
    QImage image;                      // the target of the paint-only repetitions
};

// CPU time of the whole process, all threads, in milliseconds, so work done by helper threads
// counts in the figure.
double processCpuMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

struct Series {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

// Repeats one interaction, timing `act` and running the event loop between repetitions, as it runs
// between two notches of a real wheel.
Series repeat(int iterations, const std::function<void()> &act, int *rescales, int *helperBands = nullptr) {
    const rt::ImageList &images = rt::Runtime::instance().imageList();
    Series series;
    // Starts at minus kWarmUpIterations, so the first ten runs take the same steps but are not
    // kept; for example, 200 iterations run 210 times and keep 200.
    for (int i = -kWarmUpIterations; i < iterations; ++i) {
        const int rescalesBefore = images.rescaleCount();
        const int helperBandsBefore = rt::BandHelper::shared().helperBands();
        const double cpuBefore = processCpuMs();
        QElapsedTimer timer;
        timer.start();
        act();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
        const double cpuMs = processCpuMs() - cpuBefore;
        // Events left by act, such as queued calls, run outside the timed span and before the next
        // repetition reads its counters.
        QCoreApplication::processEvents();
        if (i < 0) continue;
        series.wallMs.push_back(ms);
        series.cpuMs.push_back(cpuMs);
        // Counts repetitions that rescaled at all, not the number of rescales within them.
        if (rescales && images.rescaleCount() > rescalesBefore) ++*rescales;
        // Adds the bands left by this repetition's act and the processEvents after it, since the
        // counter is read before act.
        if (helperBands) *helperBands += rt::BandHelper::shared().helperBands() - helperBandsBefore;
    }
    return series;
}

void onScreen(InteractionFigures &f, Series series) {
    f.onScreenMs = std::move(series.wallMs);
    f.onScreenCpuMs = std::move(series.cpuMs);
}

void intoImage(InteractionFigures &f, Series series) {
    f.intoImageMs = std::move(series.wallMs);
    f.intoImageCpuMs = std::move(series.cpuMs);
}

void wheelNotch(Subject &s) {
    // Below the midpoint of 1.19 the zoom is at 1.18, and the notch enlarges; at 1.2 it shrinks,
    // so successive notches alternate between the two.
    const bool growing = s.planet->zoom() < (kSmallerZoom + kLargerZoom) / 2;
    sendWheel(s.form, growing ? s.enlargingAngle : -s.enlargingAngle);
}

// Paints what the program asked to repaint, now, the way the event loop would.
void paintPending(rt::WidgetForm *form) {
    // Delivers only this form's pending UpdateRequest, so the paint happens inside the timed act
    // rather than later in the event loop.
    QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
}

// The picture's part of the form: what the program repaints (its own dirty area), as opposed to
// the whole 1200 x 1200 window.
QRegion pictureArea(rt::WidgetForm *form) {
    // Taking the bounding rectangle gives one rectangle to render even when the input region is
    // not rectangular.
    return QRegion(form->inputRegion().boundingRect());
}

// A plain Qt window that only draws one image at one place, the baseline bareRepaintMs is measured
// against.
class BareWindow : public QWidget {
public:
    BareWindow(QImage picture, QPoint at, QSize size) : m_picture(std::move(picture)), m_at(at) {
        // Translucent, with no system background, so each paint composes only the picture.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::Tool);
        resize(size);
    }
    QRect pictureRect() const { return QRect(m_at, m_picture.size()); }
    int paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(m_at, m_picture);
        ++m_paints;
    }

private:
    QImage m_picture;
    QPoint m_at;
    int m_paints = 0;
};

std::vector<double> measureBareRepaint(int iterations, Subject &s) {
    // The planet's own scaled picture and place at the zoom the repaints left it at.
    const double zoom = s.planet->zoom();
    const int side = qRound(PlanetWidget::kPictureUnits * zoom);
    const QImage picture =
        rt::Runtime::instance().imageList().scaled(QStringLiteral("planet"), QSize(side, side));
    // The picture's place scales with the zoom as its side does; copy() gives the bare window
    // pixels of its own.
    BareWindow bare(picture.copy(), QPoint(qRound(15 * zoom), qRound(27 * zoom)), s.form->size());
    bare.move(s.form->pos());
    // The form is hidden while the bare window stands in its place, and is shown again after the
    // series.
    s.form->hide();
    bare.show();
    QElapsedTimer shown;
    shown.start();
    // Waits as waitUntilShown does, up to 10 s, but goes on measuring even if the window never
    // shows.
    while ((bare.paints() == 0 || !bare.windowHandle()->isExposed()) && shown.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const Series series = repeat(
        iterations,
        [&] {
            // Only the picture's rectangle is marked dirty, matching the area the program
            // repaints.
            bare.update(bare.pictureRect());
            QCoreApplication::sendPostedEvents(&bare, QEvent::UpdateRequest);
        },
        nullptr);
    bare.hide();
    s.form->show();
    return series.wallMs;
}

constexpr int kScreenChanges = 20;

// Alternates portrait 1080×1920 and landscape 1920×1080 through the metrics override, emitting the
// screen's geometry signal itself, and times each change until the program's screen placement
// count rises. A change that is not placed within 10 s ends the series early, with the times so
// far.
std::vector<double> measureScreenChanges(rt::WidgetForm *form) {
    std::vector<double> times;
    QScreen *screen = QGuiApplication::primaryScreen();
    // Returns an empty series when there is no screen or no running program.
    if (!screen || !runningProgram()) return times;
    const BackgroundTimers &timers = runningProgram()->timers();
    const platform::ScreenMetrics real = platform::primaryScreenMetrics();
    for (int i = 0; i < kScreenChanges; ++i) {
        const bool portrait = i % 2 == 0;
        platform::ScreenMetrics turned = real;
        turned.widthPx = portrait ? 1080 : 1920;
        turned.heightPx = portrait ? 1920 : 1080;
        platform::overrideScreenMetrics(turned);
        const int before = timers.screenPlacements();
        QElapsedTimer timer;
        timer.start();
        Q_EMIT screen->geometryChanged(QRect(0, 0, turned.widthPx, turned.heightPx));
        while (timers.screenPlacements() == before && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (timers.screenPlacements() == before) break;
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1.0e6);
        QCoreApplication::processEvents();
    }
    // Restores the real metrics and signals the real geometry, so the program places the window
    // for it again.
    platform::overrideScreenMetrics(std::nullopt);
    Q_EMIT screen->geometryChanged(screen->geometry());
    QCoreApplication::processEvents();
    form->show();
    return times;
}

void measure(int iterations, InProcessFigures &figures) {
    Subject s;
    PlanetWindow *owner = runningProgram() ? &runningProgram()->window() : nullptr;
    s.planet = owner ? owner->planet() : nullptr;
    s.form = owner ? owner->planetForm() : nullptr;
    // Both are needed; the thrown text ends up in figures.error through measureInProcess.
    if (!s.planet || !s.form) throw std::runtime_error("the program's start-up made no planet window");
    if (!waitUntilShown(s.form)) throw std::runtime_error("the planet window was never shown");
    // The form's whole size, whatever the size of the native window behind it.
    s.image = QImage(QSizeF(s.form->formWidth(), s.form->formHeight()).toSize(),
                     QImage::Format_ARGB32_Premultiplied);

    // Sets a known zoom and sends one positive notch: if the zoom then rose above 1.18, positive
    // angles enlarge, otherwise negative ones do. The zoom is put back to 1.18 before timing.
    s.planet->setZoom(kSmallerZoom);
    s.form->repaint();
    sendWheel(s.form, kWheelNotch);
    s.enlargingAngle = s.planet->zoom() > kSmallerZoom ? kWheelNotch : -kWheelNotch;
    s.planet->setZoom(kSmallerZoom);
    s.form->repaint();
    QCoreApplication::processEvents();

    // Each act sends a notch and paints at once; rescales and helper bands are counted only for
    // on-screen series.
    onScreen(figures.wheel, repeat(
                                iterations,
                                [&] {
                                    wheelNotch(s);
                                    paintPending(s.form);
                                },
                                &figures.wheel.rescales, &figures.wheel.helperBands));
    // A refresh at an unchanged zoom, so any rescale counted here is a repaint that still scaled
    // the picture.
    onScreen(figures.repaint, repeat(
                                  iterations,
                                  [&] {
                                      s.planet->widget()->refresh();
                                      paintPending(s.form);
                                  },
                                  &figures.repaint.rescales));
    // Must follow the on-screen series: it uses the zoom they left and hides the form while it
    // runs.
    figures.bareRepaintMs = measureBareRepaint(iterations, s);
    intoImage(figures.wheel, repeat(
                                 iterations,
                                 [&] {
                                     // The area before the notch is added to the area after it, so
                                     // a picture that shrank still has its old area repainted.
                                     const QRegion before = pictureArea(s.form);
                                     wheelNotch(s);
                                     s.form->render(&s.image, QPoint(), before + pictureArea(s.form));
                                 },
                                 nullptr));
    intoImage(figures.repaint,
              repeat(
                  iterations, [&] { s.form->render(&s.image, QPoint(), pictureArea(s.form)); }, nullptr));
    // Runs last because it overrides the screen metrics.
    figures.screenChangeMs = measureScreenChanges(s.form);
}

}  // namespace

InProcessFigures measureInProcess(int iterations) {
    InProcessFigures figures;
    figures.platform = QGuiApplication::platformName().toStdString();
    try {
        // Inside the try, so a failed start-up is also reported in figures.error; stopProgram runs
        // after it either way.
        startProgram();
        measure(iterations, figures);
    } catch (const std::exception &e) {
        figures.error = e.what();
    }
    stopProgram();
    return figures;
}

}  // namespace veyra::bench
