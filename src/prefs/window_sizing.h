#pragma once
// The size of the preferences window, in twips. While corner resizing is off the window has one size, the
// chosen tab's, and the window manager may neither resize nor maximise it; while it is on, the window
// keeps its height-to-width ratio and every control is rescaled from the layout recorded when it was
// switched on. In both the window stays wholly on the usable part of its monitor.
#include <QWidget>
#include <functional>

#include "prefs/prefs_resize.h"

namespace veyra::prefs {

class WindowSizing {
public:
    // loaded tells whether the window is loaded (a window being unloaded is left as it is);
    // widthChanged is told the outer width in twips after every rescaling, for pictures that suit it.
    WindowSizing(QWidget &window, std::function<bool()> loaded, std::function<void(int)> widthChanged);

    bool resizingEnabled() const { return m_resizingEnabled; }
    // Switching it on lets the window take any size; switching it off here only forgets it (a fresh
    // window in the designed layout takes the place of one that was resized).
    void setResizingEnabled(bool on);
    // The window as loaded: no corner resizing and no tab's height yet.
    void reset();

    // The client area in twips; the window keeps its place.
    void setClientSize(int widthTwips, int heightTwips);
    // The client height of the chosen tab while corner resizing is off, known before the window takes it.
    void setTabClientHeight(int heightTwips);
    // The client width of a window whose layout is wider than the screen leaves room for, while corner
    // resizing is off; 0 for the designed width.
    void setTabClientWidth(int widthTwips);
    // The layout rescaling works from: the controls as they are now, in a client area of the window's
    // size now or of the size given (one asked for that the window system has not given it yet).
    void recordLayout(QSize clientSize = QSize());
    // The window's size was changed (by the user, by the window manager, by a frame put round it): it
    // takes a size its rules allow and its controls follow.
    void fitToSize();
    void keepOnScreen();
    // The client size, in twips, that the usable part of the window's monitor leaves it with its frame;
    // 0 when no monitor is known.
    int roomForClientHeight() const;
    int roomForClientWidth() const;

private:
    void setOuterSize(int widthTwips, int heightTwips);

    QWidget &m_window;
    std::function<bool()> m_loaded;
    std::function<void(int)> m_widthChanged;
    bool m_resizingEnabled = false;
    int m_tabClientHeight = 0;
    int m_tabClientWidth = 0;
    // The layout corner resizing scales from, recorded when it is switched on.
    SavedLayout m_layout;
};

}  // namespace veyra::prefs
