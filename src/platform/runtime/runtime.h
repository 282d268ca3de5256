#pragma once
// The widget runtime: one object that holds the image list the widget forms paint from, knows the
// displays and runs the message loop. Obtained once and kept for the life of the process. Forms and
// widgets are made with new (WidgetForm, WidgetBase) and timers are QTimers.
#include <QFont>
#include <QPoint>
#include <QString>

#include "platform/runtime/deferred_tooltip_font.h"
#include "platform/runtime/image_list.h"

namespace veyra::rt {

class Runtime {
public:
    static Runtime &instance();

    ImageList &imageList() { return m_images; }

    // The face and size of the hover texts of every widget form (the shared tooltip widget). The face
    // is looked up when the first tooltip shows, or when the font is asked for, whichever comes first.
    void setToolTipFont(DeferredToolTipFont::FamilyLookup face, double points);
    QFont toolTipFont();

    // Top-left corner of display n, counting from 1 (the primary display first).
    QPoint displayTopLeft(int n) const;

    bool messageLoopRunning() const { return m_loopRunning; }
    // For a host that runs its own event loop (tests, the benchmark): start-up then returns at once
    // instead of entering the loop.
    void setHostLoopRunning(bool running) { m_loopRunning = running; }
    int runMessageLoop();

private:
    Runtime() = default;
    ImageList m_images;
    DeferredToolTipFont m_toolTipFont;
    bool m_loopRunning = false;
};

}  // namespace veyra::rt
