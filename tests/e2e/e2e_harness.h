#pragma once
// One private X display with a compositor, the real `planet` program on it, and the pointer and keyboard
// of a person, for end-to-end tests. Everything started here is ended by the destructor, also when a
// test fails half-way, and dies with the test process if that is killed.
//
// A test program starts one desktop for all its tests (initTestCase) and calls newRun() before each
// test and data row (init): the program and whatever else the last row started ends, and the next one
// gets fresh private folders on the same display. The display, window manager and compositor stay.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace veyra::e2e {

// How long any single wait for the program may take; generous, as sanitizer builds are slow.
inline constexpr int kWaitMs = 20000;

// Polls until done() holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs, int intervalMs = 100);
void pause(int ms);

// Where the planet picture lies in its window at a size of gaugeSize percent.
QRect planetSquare(const QPoint &windowTopLeft, double gaugeSize);
QPoint planetCentre(const QPoint &windowTopLeft, double gaugeSize);

// Settings for a quiet run at a place: no first-run preferences window, no sounds, and the saved
// position written as plain numbers (no leading blank), so a value the program writes stands out.
QStringList quietSettings(const QPoint &position);

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    enum class Pixels { NotNeeded, Needed };
    // Starts the display and the compositor and, if pixels are needed, takes the picture of the empty
    // screen that paintedBox() compares with. On false, error() says why.
    bool start(Pixels pixels = Pixels::NotNeeded);
    // Ends the last run: the program and everything else started since start() (a click target, a
    // compositor the test added) go, keys and buttons left pressed are released, the pointer goes back
    // to the middle of the screen and Show Desktop is turned off. The next run's programs get a fresh
    // private home, configuration, cache, runtime and temporary folder, and the environment of start().
    // Returns once the screen shows nothing the last run left; on false, error() says why.
    bool newRun();
    QString error() const { return m_error; }
    QSize screenSize() const { return m_screenSize; }
    // The window manager the desktop runs, from VEYRA_E2E_WM: none (only xcompmgr), "openbox" (with
    // xcompmgr), "openbox-bare" (no compositor at all), "xfwm4", "mutter" or "kwin" (each compositing
    // by itself). Set before start() to choose one in the test itself.
    QString windowManager() const { return m_windowManager; }
    void setWindowManager(const QString &name) { m_windowManager = name; }
    void setScreenSize(const QSize &size) { m_screenSize = size; }
    // Asks the window manager to show the desktop (every ordinary window out of the way), or to stop.
    bool showDesktop(bool on) const;
    // The window's _NET_WM_STATE atoms by name.
    QStringList windowStates(quint64 window) const;
    // The window that has the keyboard focus (its client window), if any.
    std::optional<quint64> focusedWindow() const;
    // Several monitors side by side on the one screen (set the screen size to hold them), before start().
    void setMonitors(const QList<QRect> &monitors) { m_monitors = monitors; }
    // Starts xcompmgr on the desktop (start() does so unless the window manager composites or is bare).
    bool startXcompmgr();
    // Whether a compositing manager runs now.
    bool composited() const;
    // Asks the window manager to maximise the window.
    bool maximise(quint64 window) const;
    // What xprop prints for a property of the window (the root window for none).
    QString property(std::optional<quint64> window, const QString &name) const;
    // The window with the frame its window manager put round it.
    std::optional<QRect> outerGeometry(quint64 window) const;
    // Where the window manager lets a new ordinary window of this size be that the program puts at
    // `asked` on `area` (the monitor it is on; the whole screen when empty): mutter, and KWin for a window
    // that comes with a place of its own, keep a window they map wholly on the usable part of its monitor
    // where it fits; the others leave it where it is put.
    QPoint allowedPlace(const QPoint &asked, const QSize &size, QRect area = QRect()) const;
    // Whether the window is cut to a shape of its own (true also when that cannot be told).
    bool boundingShaped(quint64 window) const;
    // The part of the screen that windows may use (the whole screen unless a window manager says).
    QRect workArea() const;

    // Files of this run's private folder (home, config, cache, runtime, tmp and bin are in it).
    QString scratchPath(const QString &name) const;
    QString settingsFile() const;
    // Writes the settings file whole, in one step: its one section with the given "key=value" lines.
    bool writeSettings(const QStringList &lines);
    // Waits until the file holds the position as the program writes it (leading blank, and so on).
    bool waitForStoredPosition(const QString &x, const QString &y, int timeoutMs = kWaitMs) const;
    // A value as the program reads it (blanks around it dropped), "" when missing.
    QString settingValue(const QString &key) const;
    // The text after "key=" exactly as stored, blanks kept; nothing when the file has no such line.
    std::optional<QString> storedText(const QString &key) const;
    // Puts an executable script of that name first on the program's PATH.
    bool putOnPath(const QString &name, const QByteArray &script);

    // An environment variable for the programs this run starts from now on (after start() or newRun()).
    void setEnvironmentValue(const QString &name, const QString &value) { m_env.insert(name, value); }
    // The program that startPlanet and runSecondCopy start: the build tree's unless set.
    void setPlanetProgram(const QString &path) { m_planetProgram = path; }
    // Starts the program with these arguments and waits for its first painted frame and its visible window.
    bool startPlanet(const QStringList &arguments = {});
    QProcess &planet() { return *m_planet; }
    bool planetRunning() const;
    // Waits for the program to end by itself; false if it is still running at the timeout.
    bool waitForPlanetExit(int timeoutMs = kWaitMs);
    // Runs another copy of the program with these arguments to its end; its exit code, or -1.
    int runSecondCopy(const QStringList &arguments, int timeoutMs = kWaitMs);
    // The first-frame marker: removed before a reload, written again by the new window's first frame.
    QString firstFrameMarker() const { return scratchPath(QStringLiteral("first-frame")); }
    // What the program printed, for failure messages.
    QString planetLog() const;
    // A failure message: what went wrong, followed by what the program printed.
    QString explain(const QString &what) const;

    // The program's visible window, if there is exactly one.
    std::optional<quint64> planetWindow() const;
    // The one visible window with exactly this title (no regular-expression characters), if there is one.
    std::optional<quint64> windowNamed(const QString &title) const;
    QList<quint64> visibleWindows() const;
    std::optional<QRect> windowGeometry(quint64 window) const;
    std::optional<QPoint> planetPosition() const;

    // A plain window below everything started later, that records each click on it as "x y" lines. As a
    // window of the desktop's kind it stands for a file manager's desktop icons.
    enum class TargetKind { Normal, Desktop };
    bool startClickTarget(const QRect &geometry, TargetKind kind = TargetKind::Normal);
    // The clients from the bottom of the stacking order up, as the window manager lists them.
    QList<quint64> stackingOrder() const;
    QStringList clickTargetRecords() const;

    // Screen contents; a null image on failure.
    QImage screenshot(const QString &name = QString()) const;
    QImage emptyScreen() const { return m_emptyScreen; }
    // The smallest rectangle within `area` whose pixels differ from the empty screen; empty if none.
    QRect paintedBox(const QImage &shot, const QRect &area) const;

    // Pointer and keyboard, through the XTEST extension as a person's devices would.
    bool xdotool(const QStringList &arguments) const;
    bool moveMouse(const QPoint &to) const;
    bool click(const QPoint &at, int button = 1, int repeat = 1) const;
    bool key(const QString &keys) const;
    // A last input whose effect shows, to prove that every input before it has been handled: F5 to the
    // planet window (which must have the keyboard), then the wait for the reloaded window's first
    // frame. A reload changes neither the place nor the settings file.
    bool reloadAfterEverythingSent();
    // Right-clicks at `at`, waits for the menu to show and to have the keyboard, picks the item `fromBottom`
    // places above the menu's end (1 is the last item) with the arrow keys and Return, and waits for the menu
    // to go.
    bool chooseFromMenu(const QPoint &at, int fromBottom) const;
    // Right-clicks at `at` and returns the window that shows up, if one does.
    std::optional<quint64> openMenu(const QPoint &at) const;
    // Clicks at `at` with that button and returns the window that shows up, if one does.
    std::optional<quint64> openPopup(const QPoint &at, int button) const;
    // Sends the keys to a popup once it has the keyboard: again until its picture shows they arrived.
    // False if it never changes.
    bool sendToPopup(quint64 popup, const QString &keys) const;
    // Presses the left button at `from`, moves to `to` in steps, and releases it. After every step
    // `settled` (if given) is polled until it holds for the pointer's new position; false if it never does.
    // Without it, each step waits stepPauseMs (0: as fast as the pointer can be moved).
    bool drag(const QPoint &from, const QPoint &to, int steps,
              const std::function<bool(const QPoint &pointer)> &settled = {}, int stepPauseMs = 40) const;

private:
    bool startXServer();
    bool startWindowManager();
    bool setUpMonitors();
    bool windowManagerRuns() const;
    bool usesXcompmgr() const;
    bool compositedByWindowManager() const;
    bool takeSteadyEmptyScreen();
    bool probe(const QStringList &arguments) const;
    bool startDisplay(Pixels pixels);
    // A file of the desktop's own folder: the logs of the server, window manager and compositor.
    QString desktopPath(const QString &name) const;
    // Makes the private folders under `folder` and points the environment's home, XDG folders and TMPDIR at
    // them.
    bool usePrivateFolders(const QString &folder, QProcessEnvironment &env);
    bool beginRun();
    static void endProcess(QProcess *process, bool terminate);
    QProcess *startProcess(const QString &program, const QStringList &arguments, const QString &logPath,
                           int deathSignal);

    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_runFolder;
    int m_runCount = 0;
    QProcessEnvironment m_desktopEnv;  // what start() set up, without the run's folders
    qsizetype m_desktopProcesses = 0;  // the first ones of m_processes, kept from run to run
    QList<quint64> m_startWindows;     // the visible windows of the empty desktop
    mutable QStringList m_keysDown;    // pressed by keydown and not yet released
    mutable QStringList m_buttonsDown;
    QString m_display;
    QSize m_screenSize{1024, 768};
    QProcessEnvironment m_env;
    QList<QProcess *> m_processes;  // newest last; ended in reverse order
    QProcess *m_xserver = nullptr;
    QProcess *m_planet = nullptr;
    QString m_planetProgram;
    QString m_windowManager;
    QList<QRect> m_monitors;
    QImage m_emptyScreen;
    QString m_error;
    mutable int m_shotCount = 0;
};

}  // namespace veyra::e2e
