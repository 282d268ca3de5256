#pragma once
// The widgets built for the named controls of the preferences window, reached by their Ctl: an array
// indexed by the enum, so finding a control costs no search and a control that does not exist is a
// compile error rather than a null found at run time.
#include <QWidget>
#include <array>

#include "prefs/prefs_controls.h"

namespace veyra::prefs {

class ControlWidgets {
public:
    QWidget *operator[](Ctl id) const { return m_widgets[indexOf(id)]; }
    template <typename T>
    T *get(Ctl id) const {
        return qobject_cast<T *>((*this)[id]);
    }
    void set(Ctl id, QWidget *widget) { m_widgets[indexOf(id)] = widget; }

private:
    std::array<QWidget *, kCtlCount> m_widgets{};
};

// A named control under a window that may be a stand-in for the preferences window (the font, resizing
// and theme helpers are also run on small test windows), found by its row's object name.
template <typename T = QWidget>
T *findUnder(const QWidget *window, Ctl id) {
    return window ? window->findChild<T *>(QLatin1String(row(id).name)) : nullptr;
}

}  // namespace veyra::prefs
