/*
 * Counts how often the planet's paint handler runs, for drawing and for measuring, and how many
 * window paints follow, across 20 Ctrl+wheel notches and across a preferences Save that changes
 * nothing. measure waits for the window and connects a counter to the widget's paint signal. It
 * resets the counter before each series and reads it after settle has let the queued work finish;
 * for the Save it also counts the state's zoom and level signals. countPaints runs this between
 * startProgram and stopProgram and puts any failure in counts.error.
 */
#include "driver/paint_count_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <QWindow>
#include <stdexcept>

#include "app/program.h"
#include "driver/program_in_process.h"
#include "platform/runtime/paint_context.h"
#include "platform/runtime/widget_base.h"
#include "platform/runtime/widget_form.h"
#include "prefs/prefs_window.h"
#include "settings/widget_state.h"
#include "widget/planet_widget.h"
#include "widget/planet_window.h"

namespace veyra::bench {
namespace {

constexpr int kNotches = 20;

// Everything a change set going: queued calls, posted repaints and the paints themselves.
void settle() {
    // Five rounds, so work that posts further work, such as a queued call that asks for a repaint,
    // is done before the counts are read.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Counter {
    int draws = 0;
    int measures = 0;
    // Window paints since the last start, read from the form's own paint counter.
    int windowPaints(const rt::WidgetForm &form) const { return form.paintCount() - m_paintsBefore; }
    void start(const rt::WidgetForm &form) {
        draws = measures = 0;
        m_paintsBefore = form.paintCount();
    }

private:
    int m_paintsBefore = 0;
};

void measure(PaintCounts &counts) {
    Program &program = requireProgram();
    PlanetWidget *planet = program.window().planet();
    rt::WidgetForm *form = program.window().planetForm();
    if (!planet || !form) throw std::runtime_error("the start-up made no planet window");
    QElapsedTimer shown;
    shown.start();
    // Throws after 10 s rather than measuring a window that was never shown.
    while (!(form->paintCount() > 0 && form->windowHandle() && form->windowHandle()->isExposed())) {
        if (shown.elapsed() > 10000) throw std::runtime_error("the planet window was never shown");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    settle();

    // Every run of the planet's paint handler, whatever it runs for.
    Counter counter;
    rt::WidgetBase *widget = planet->widget();
    // Each paint signal adds to measures or to draws, depending on whether its context is
    // measuring.
    const QMetaObject::Connection counting = QObject::connect(
        widget, &rt::WidgetBase::paint, widget,
        [&counter](rt::PaintContext &paint) { ++(paint.measuring() ? counter.measures : counter.draws); });

    // The new zoom is settled before counting starts, so the paints it causes are not counted.
    planet->setZoom(0.5);
    settle();
    counter.start(*form);
    // The notches go to the centre of the input region's bounding rectangle, in form coordinates.
    const QPointF where = QPointF(form->inputRegion().boundingRect().center());
    for (int i = 0; i < kNotches; ++i) {
        // Up and down in turn, so that the zoom stays clear of its limits.
        const int angle = i % 2 ? -120 : 120;
        QWheelEvent event(where, form->mapToGlobal(where), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form, &event);
        settle();
    }
    counts.notches = kNotches;
    counts.notchDraws = counter.draws;
    counts.notchMeasures = counter.measures;
    counts.notchWindowPaints = counter.windowPaints(*form);

    // A Save that writes what is in effect already: the first Save takes the wheel's zoom into the
    // file, the second has nothing new.
    PrefsWindow &prefs = program.loadPreferences();
    settle();
    prefs.onSaveClicked();
    settle();
    int zoomSignals = 0;
    int levelSignals = 0;
    // Connected only after the first Save, so only the second Save's signals are counted.
    const QMetaObject::Connection zoom =
        QObject::connect(&program.state(), &WidgetState::zoomChanged, [&zoomSignals] { ++zoomSignals; });
    const QMetaObject::Connection level =
        QObject::connect(&program.state(), &WidgetState::levelSet, [&levelSignals] { ++levelSignals; });
    // Resets draws, measures and the window paint baseline for the second Save.
    counter.start(*form);
    prefs.onSaveClicked();
    settle();
    counts.saveDraws = counter.draws;
    counts.saveMeasures = counter.measures;
    counts.saveWindowPaints = counter.windowPaints(*form);
    counts.saveZoomSignals = zoomSignals;
    counts.saveLevelSignals = levelSignals;
    // All three connections are dropped before the counter and the signal counts they capture go
    // out of scope.
    QObject::disconnect(zoom);
    QObject::disconnect(level);
    QObject::disconnect(counting);
}

}  // namespace

PaintCounts countPaints() {
    PaintCounts counts;
    try {
        startProgram();
        measure(counts);
    } catch (const std::exception &e) {
        counts.error = e.what();
    }
    stopProgram();
    return counts;
}

}  // namespace veyra::bench
