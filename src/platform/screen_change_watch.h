#pragma once
// Notice of a change of the screens: one added or removed, another made primary, or one's size,
// usable area or orientation changed. What arrives in one go (a rotation changes the size, the usable
// area and the orientation together, and turns a monitor off and on) is given as one notice, once the
// signals of that go have all been delivered.
#include <QObject>
#include <QTimer>
#include <optional>

class QScreen;

namespace veyra::platform {

class ScreenChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit ScreenChangeWatch(QObject *parent = nullptr);

    // Whether the window system tells Qt about screen changes at all. Where it does not, nothing here is
    // ever noticed and the owner has to look for itself.
    static bool platformReportsChanges();
    // Tests: as if the platform did (true) or did not (false) report them; std::nullopt goes back.
    static void overrideReportsChanges(std::optional<bool> reports);

Q_SIGNALS:
    void changed();

private:
    void followScreen(QScreen *screen);
    void forgetScreen(QScreen *screen);
    void noteChange();

    QTimer m_coalesce;
};

}  // namespace veyra::platform
