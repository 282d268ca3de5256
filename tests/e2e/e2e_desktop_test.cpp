// The widget among other windows on a real desktop: under the window manager that VEYRA_E2E_WM names
// (none, only a compositor, when unset), on two monitors and without a compositor. Clicks are taken
// the first time, the widget takes no keyboard focus by itself, leaves the taskbar by its own window
// states, stays at the bottom through "Show Desktop", and every window it places stays whole on screen.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(200, 150);
const QString kPrefsTitle = QStringLiteral("Veyra Preferences");
const QString kTargetTitle = QStringLiteral("click target");
// What the click target paints, as a screenshot reads it.
const QRgb kTargetColour = qRgb(0x80, 0x20, 0x20);
// The middle of the level list on the Window tab, in the preferences window's client pixels (Left 240 +
// 1095 + 1305 + half of 3720, Top 1150 + 345 + half of 315 twips).
const QPoint kWindowLevelList(300, 110);
// The About tab's picture, in the preferences window's client pixels (Left 7695 + 160, Top 225 twips).
const QPoint kAboutTabPicture(543, 35);

// The settings of a first run, which opens the preferences window on this tab; its place is not stored.
QStringList firstRunSettings(const QString &tab) {
    QStringList settings = quietSettings(QPoint(700, 500));
    settings.removeAll(QStringLiteral("firstTimeRun=false"));
    return settings << QStringLiteral("lastSelectedTab=") + tab;
}

// Waits for a window without a stored place to reach its first place, centred frame and all, which the
// program can give it only once the window is framed: a click sent before that move lands beside its
// target.
bool waitForCentredPlace(const Desktop &desktop, quint64 window, std::optional<QRect> &outer) {
    return waitUntil([&] {
        outer = desktop.outerGeometry(window);
        return outer &&
               (outer->center() - QRect(QPoint(0, 0), desktop.screenSize()).center()).manhattanLength() <= 2;
    });
}

// Waits for the window of that title and for the window manager to have framed it.
std::optional<quint64> waitForWindow(const Desktop &desktop, const QString &title) {
    std::optional<quint64> window;
    if (!waitUntil([&] { return (window = desktop.windowNamed(title)).has_value(); })) return std::nullopt;
    if (!desktop.windowManager().isEmpty() && !waitUntil([&] {
            return desktop.property(window, QStringLiteral("_NET_FRAME_EXTENTS")).contains('=');
        }))
        return std::nullopt;
    return window;
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class E2eDesktopTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;
    std::unique_ptr<Desktop> m_twoMonitors;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    // Another window has the keyboard when the widget starts; right-click, drag and, after F5, the
    // right-click again all work on the first try, at every level.
    void theFirstClicksAfterStartAndAfterAReloadAreTaken_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("at the normal level every first click is taken") << "1";
        QTest::newRow("below all windows every first click is taken") << "0";
        QTest::newRow("on top of all windows every first click is taken") << "2";
    }
    void theFirstClicksAfterStartAndAfterAReloadAreTaken() {
        QFETCH(QString, level);
        Desktop &desktop = m_desktop;
        QVERIFY2(desktop.startClickTarget(QRect(600, 400, 300, 200)), qPrintable(desktop.error()));
        QVERIFY(desktop.click(QPoint(750, 500)));
        QVERIFY(waitUntil([&] { return desktop.clickTargetRecords().size() == 1; }));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=") + level));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QPoint grab = planetCentre(kWindowAt, 25);

        std::optional<quint64> menu = desktop.openMenu(grab);
        QVERIFY2(menu.has_value(),
                 qPrintable(desktop.explain(QStringLiteral("the first right-click opened no menu"))));
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QVERIFY(waitUntil([&] { return !desktop.visibleWindows().contains(*menu); }));

        // The release of this click stores the place: the click was taken.
        QVERIFY(desktop.click(grab));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" 200"), QStringLiteral(" 150")),
                 qPrintable(desktop.explain(QStringLiteral("the left click was not taken"))));
        QVERIFY2(desktop.reloadAfterEverythingSent(),
                 qPrintable(desktop.explain(QStringLiteral("F5 did not reload"))));
        QVERIFY(waitUntil([&] { return desktop.planetPosition() == std::optional<QPoint>(kWindowAt); }));

        menu = desktop.openMenu(grab);
        QVERIFY2(menu.has_value(), qPrintable(desktop.explain(QStringLiteral(
                                       "the first right-click after the reload opened no menu"))));
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QVERIFY(waitUntil([&] { return !desktop.visibleWindows().contains(*menu); }));

        const QPoint distance(120, 70);
        QVERIFY2(
            desktop.drag(grab, grab + distance, 4,
                         [&](const QPoint &pointer) {
                             return desktop.planetPosition() ==
                                    std::optional<QPoint>(kWindowAt + pointer - grab);
                         }),
            qPrintable(desktop.explain(QStringLiteral("the first drag after the reload did not move it"))));
        QVERIFY(desktop.waitForStoredPosition(QStringLiteral(" 320"), QStringLiteral(" 220")));
    }

    void startingTakesNoFocus_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("at the normal level the window being typed in keeps the keyboard") << "1";
        QTest::newRow("below all windows the window being typed in keeps the keyboard") << "0";
        QTest::newRow("on top of all windows the window being typed in keeps the keyboard") << "2";
    }
    void startingTakesNoFocus() {
        QFETCH(QString, level);
        Desktop &desktop = m_desktop;
        if (desktop.windowManager().isEmpty()) QSKIP("without a window manager nothing hands out the focus");
        QVERIFY2(desktop.startClickTarget(QRect(600, 400, 300, 200)), qPrintable(desktop.error()));
        const std::optional<quint64> target = desktop.windowNamed(kTargetTitle);
        QVERIFY(target.has_value());
        QVERIFY(desktop.click(QPoint(750, 500)));
        QVERIFY2(waitUntil([&] { return desktop.focusedWindow() == target; }),
                 "the click target took no focus");

        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=") + level));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        // The window manager decides on the focus as it maps the window, before the first frame shows.
        QCOMPARE(desktop.focusedWindow(), target);
        // Nor does it ask for attention instead.
        QVERIFY(!desktop.windowStates(desktop.planetWindow().value_or(0))
                     .contains(QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION")));
        QVERIFY(desktop.planetRunning());
    }

    void theProgramSetsItsTaskbarListing_data() {
        QTest::addColumn<QString>("showTaskbar");
        QTest::addColumn<bool>("skips");
        QTest::newRow("without a taskbar button it skips the taskbar and the pager") << "0" << true;
        QTest::newRow("with a taskbar button it is in the taskbar and the pager") << "1" << false;
    }
    void theProgramSetsItsTaskbarListing() {
        QFETCH(QString, showTaskbar);
        QFETCH(bool, skips);
        Desktop &desktop = m_desktop;
        QVERIFY(
            desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("showTaskbar=") + showTaskbar));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> window = desktop.planetWindow();
        QVERIFY(window.has_value());
        const QStringList states = desktop.windowStates(*window);
        QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), skips);
        QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")), skips);
        // An ordinary window, never a tool window of some other.
        QVERIFY(!desktop.property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains("UTILITY"));
    }

    void theLevelIsToldToTheWindowManager_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("below");
        QTest::addColumn<bool>("above");
        QTest::newRow("below all windows it is a window of the desktop, kept below")
            << "0"
            << "_NET_WM_WINDOW_TYPE_DESKTOP" << true << false;
        QTest::newRow("at the normal level it is an ordinary window")
            << "1"
            << "_NET_WM_WINDOW_TYPE_NORMAL" << false << false;
        QTest::newRow("on top it is an ordinary window kept above")
            << "2"
            << "_NET_WM_WINDOW_TYPE_NORMAL" << false << true;
    }
    void theLevelIsToldToTheWindowManager() {
        QFETCH(QString, level);
        QFETCH(QString, type);
        QFETCH(bool, below);
        QFETCH(bool, above);
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=") + level));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> window = desktop.planetWindow();
        QVERIFY(window.has_value());
        QVERIFY2(desktop.property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(type),
                 qPrintable(desktop.property(window, QStringLiteral("_NET_WM_WINDOW_TYPE"))));
        // The level is set once the window shows; only a window manager keeps a shown window's states.
        if (desktop.windowManager().isEmpty()) return;
        const QStringList states = desktop.windowStates(*window);
        QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_BELOW")), below);
        QCOMPARE(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), above);
    }

    // A first run has no level stored: the window is an ordinary one from its first showing, which a
    // click raises over the window beside it (a window of the desktop's kind would stay below it).
    void aFirstRunWithNoLevelIsAnOrdinaryWindowFromTheStart() {
        Desktop &desktop = m_desktop;
        if (desktop.windowManager().isEmpty()) QSKIP("without a window manager nothing raises a window");
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QRect square = planetSquare(kWindowAt, 25);
        // A window over the planet's right half.
        QVERIFY2(desktop.startClickTarget(
                     QRect(square.center().x(), square.top() - 20, square.width(), square.height() + 40)),
                 qPrintable(desktop.error()));
        const QPoint covered = square.center() + QPoint(square.width() / 4, 0);
        QVERIFY(waitUntil([&] { return desktop.screenshot().pixel(covered) == kTargetColour; }));
        if (desktop.windowManager().startsWith(QLatin1String("openbox")))
            QVERIFY2(
                desktop.property(desktop.planetWindow(), QStringLiteral("_OB_APP_TYPE")).contains("normal"),
                qPrintable(desktop.property(desktop.planetWindow(), QStringLiteral("_OB_APP_TYPE"))));
        QVERIFY(desktop.click(square.center() - QPoint(square.width() / 4, 0)));
        QVERIFY2(waitUntil([&] { return desktop.screenshot().pixel(covered) != kTargetColour; }),
                 qPrintable(desktop.explain(QStringLiteral("a click did not raise the planet"))));
    }

    // The level chosen in the preferences during a run: the window takes the new kind for good (some
    // window managers read it only as a window is mapped), and is still there to be clicked.
    void aLevelChangedInTheRunTakesItsNewKind_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("type");
        QTest::newRow("from below to normal it becomes an ordinary window") << "0"
                                                                            << "Down"
                                                                            << "1"
                                                                            << "_NET_WM_WINDOW_TYPE_NORMAL";
        QTest::newRow("from normal to below it becomes a window of the desktop")
            << "1"
            << "Up"
            << "0"
            << "_NET_WM_WINDOW_TYPE_DESKTOP";
    }
    void aLevelChangedInTheRunTakesItsNewKind() {
        QFETCH(QString, from);
        QFETCH(QString, key);
        QFETCH(QString, to);
        QFETCH(QString, type);
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(firstRunSettings(QStringLiteral("window"))
                                      << QStringLiteral("windowLevel=") + from));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> prefs = waitForWindow(desktop, kPrefsTitle);
        QVERIFY2(prefs.has_value(), qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        std::optional<QRect> outer;
        QVERIFY2(waitForCentredPlace(desktop, *prefs, outer),
                 qPrintable(QStringLiteral("the window is at %1").arg(describe(outer.value_or(QRect())))));
        const QRect client = desktop.windowGeometry(*prefs).value_or(QRect());
        // The level list opens its list of levels; the key moves to the next one, Return takes it.
        const std::optional<quint64> list = desktop.openPopup(client.topLeft() + kWindowLevelList, 1);
        QVERIFY2(list.has_value(),
                 qPrintable(desktop.explain(QStringLiteral("the level list did not open"))));
        QVERIFY2(desktop.sendToPopup(*list, key), "the level list did not take the keyboard");
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(waitUntil([&] { return !desktop.visibleWindows().contains(*list); }));
        QVERIFY(desktop.key(QStringLiteral("alt+s")));
        QVERIFY2(waitUntil([&] { return desktop.settingValue(QStringLiteral("windowLevel")) == to; }),
                 qPrintable(
                     desktop.explain("windowLevel " + desktop.settingValue(QStringLiteral("windowLevel")))));
        QVERIFY(desktop.key(QStringLiteral("alt+c")));
        QVERIFY(waitUntil([&] { return !desktop.windowNamed(kPrefsTitle).has_value(); }));
        // The preferences window covered the planet, and a compositing window manager keeps its picture
        // on the screen until it has let go of the closed window: a click there before that goes to the
        // preferences window as the window manager still sees it (mutter focuses it and the planet never
        // gets the click), where a person would still see the preferences window and not click the planet.
        QVERIFY2(waitUntil([&] { return !desktop.stackingOrder().contains(*prefs); }),
                 "the window manager still keeps the closed preferences window");

        std::optional<quint64> window;
        QVERIFY2(waitUntil([&] {
                     window = desktop.planetWindow();
                     // The new kind is set while the window is off the screen: a click waits for it
                     // to be shown again.
                     return window &&
                            desktop.property(window, QStringLiteral("_NET_WM_WINDOW_TYPE")).contains(type) &&
                            desktop.visibleWindows().contains(*window);
                 }),
                 qPrintable(desktop.explain(QStringLiteral("the planet did not take its new kind"))));
        // openbox reads the kind only as it maps a window, and says what it read.
        if (desktop.windowManager().startsWith(QLatin1String("openbox"))) {
            const QString expected =
                to == QLatin1String("0") ? QStringLiteral("desktop") : QStringLiteral("normal");
            QVERIFY2(waitUntil([&] {
                         return desktop.property(desktop.planetWindow(), QStringLiteral("_OB_APP_TYPE"))
                             .contains(expected);
                     }),
                     qPrintable(desktop.property(desktop.planetWindow(), QStringLiteral("_OB_APP_TYPE"))));
        }
        const std::optional<quint64> menu = desktop.openMenu(planetCentre(QPoint(700, 500), 25));
        QVERIFY2(menu.has_value(), qPrintable(desktop.explain(QStringLiteral("the planet opened no menu"))));
        QVERIFY(desktop.key(QStringLiteral("Escape")));
    }

    // A file manager's desktop icons are a window of the desktop's kind over the whole screen, which a
    // click on them raises over the rest of their kind: the planet below all windows stays above them,
    // to be seen and clicked.
    void belowAllWindowsThePlanetStaysOverTheDesktopIcons() {
        Desktop &desktop = m_desktop;
        if (desktop.windowManager().isEmpty()) QSKIP("without a window manager there is no stacking order");
        QVERIFY2(
            desktop.startClickTarget(QRect(QPoint(0, 0), desktop.screenSize()), Desktop::TargetKind::Desktop),
            qPrintable(desktop.error()));
        const std::optional<quint64> icons = desktop.windowNamed(kTargetTitle);
        QVERIFY(icons.has_value());
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=0")));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QPoint centre = planetCentre(kWindowAt, 25);
        const auto planetAbove = [&] {
            const QList<quint64> order = desktop.stackingOrder();
            const qsizetype planet = order.indexOf(desktop.planetWindow().value_or(0));
            return planet >= 0 && planet > order.indexOf(*icons) &&
                   desktop.screenshot().pixel(centre) != kTargetColour;
        };
        QVERIFY2(waitUntil(planetAbove),
                 qPrintable(desktop.explain(QStringLiteral("the icons cover the planet"))));
        // A click on the icons, well away from the planet, raises them.
        QVERIFY(desktop.click(QPoint(900, 650)));
        QVERIFY(waitUntil([&] { return desktop.clickTargetRecords().size() == 1; }));
        QVERIFY2(waitUntil(planetAbove),
                 qPrintable(desktop.explain(QStringLiteral("a click on the icons covered the planet"))));
        const std::optional<quint64> menu = desktop.openMenu(centre);
        QVERIFY2(menu.has_value(), qPrintable(desktop.explain(QStringLiteral("the planet opened no menu"))));
        QVERIFY(desktop.key(QStringLiteral("Escape")));
    }

    // To another workspace and back, at every level: the planet is on both, and the window the user was
    // typing in has the keyboard again when the user comes back, not the planet.
    void aWorkspaceRoundTripKeepsThePlanetAndTheKeyboard_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("at the normal level the planet is on every workspace and takes no keyboard") << "1";
        QTest::newRow("below all windows the planet is on every workspace and takes no keyboard") << "0";
        QTest::newRow("on top the planet is on every workspace and takes no keyboard") << "2";
    }
    void aWorkspaceRoundTripKeepsThePlanetAndTheKeyboard() {
        QFETCH(QString, level);
        Desktop &desktop = m_desktop;
        if (desktop.windowManager().isEmpty()) QSKIP("without a window manager there are no workspaces");
        QVERIFY2(desktop.startClickTarget(QRect(600, 400, 300, 200)), qPrintable(desktop.error()));
        const std::optional<quint64> target = desktop.windowNamed(kTargetTitle);
        QVERIFY(target.has_value());
        QVERIFY(desktop.click(QPoint(750, 500)));
        QVERIFY(waitUntil([&] { return desktop.focusedWindow() == target; }));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=") + level));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QPoint centre = planetCentre(kWindowAt, 25);
        const QImage empty = desktop.emptyScreen();
        const auto planetSeen = [&] { return desktop.screenshot().pixel(centre) != empty.pixel(centre); };
        QVERIFY(waitUntil(planetSeen));

        const auto currentWorkspace = [&] {
            return desktop.property(std::nullopt, QStringLiteral("_NET_CURRENT_DESKTOP"))
                .section('=', 1)
                .trimmed();
        };
        desktop.xdotool({QStringLiteral("set_num_desktops"), QStringLiteral("2")});
        if (!waitUntil([&] {
                return desktop.property(std::nullopt, QStringLiteral("_NET_NUMBER_OF_DESKTOPS"))
                           .section('=', 1)
                           .trimmed()
                           .toInt() >= 2;
            }))
            QSKIP("the window manager keeps one workspace");
        QVERIFY(desktop.xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
        QVERIFY(waitUntil([&] { return currentWorkspace() == QLatin1String("1"); }));
        const QPoint targetPoint(850, 550);
        QVERIFY2(waitUntil([&] {
                     const QImage shot = desktop.screenshot();
                     return shot.pixel(targetPoint) != kTargetColour &&
                            shot.pixel(centre) != empty.pixel(centre);
                 }),
                 qPrintable(desktop.explain(QStringLiteral("the planet is not on the other workspace"))));
        QVERIFY(desktop.xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")}));
        QVERIFY(waitUntil([&] { return currentWorkspace() == QLatin1String("0"); }));
        QVERIFY(waitUntil([&] { return desktop.screenshot().pixel(targetPoint) == kTargetColour; }));
        QVERIFY(waitUntil(planetSeen));
        // The window manager hands out the focus as it shows the workspace; once it has, it is not the
        // planet's.
        QVERIFY2(waitUntil([&] { return desktop.focusedWindow() == target; }, 5000),
                 qPrintable(QStringLiteral("focus on %1, the planet is %2")
                                .arg(desktop.focusedWindow().value_or(0))
                                .arg(desktop.planetWindow().value_or(0))));
    }

    void belowAllWindowsThePlanetStaysThroughShowDesktop() {
        Desktop &desktop = m_desktop;
        if (desktop.windowManager().isEmpty()) QSKIP("without a window manager there is no Show Desktop");
        QVERIFY2(desktop.startClickTarget(QRect(600, 400, 300, 200)), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) << QStringLiteral("windowLevel=0")));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QRect square = planetSquare(kWindowAt, 25);
        QVERIFY(waitUntil([&] { return !desktop.paintedBox(desktop.screenshot(), square).isEmpty(); }));

        // Show Desktop has taken effect once the window manager says so and the ordinary window is no
        // longer to be seen. A window manager busy starting up may let a request pass; it is asked again.
        // KWin shows the desktop by raising the desktop's own windows over the others instead of hiding
        // them: with no desktop background window here, the ordinary window stays in sight.
        const bool hidesOthers = desktop.windowManager() != QLatin1String("kwin");
        const QRect targetArea(650, 450, 200, 100);
        QImage shot;
        QVERIFY2(waitUntil(
                     [&] {
                         if (!desktop.property(std::nullopt, QStringLiteral("_NET_SHOWING_DESKTOP"))
                                  .contains("= 1"))
                             return desktop.showDesktop(true) && false;
                         shot = desktop.screenshot();
                         return !hidesOthers || desktop.paintedBox(shot, targetArea).isEmpty();
                     },
                     kWaitMs, 300),
                 "Show Desktop did not take effect");
        QVERIFY(!desktop.windowStates(desktop.planetWindow().value_or(0))
                     .contains(QStringLiteral("_NET_WM_STATE_HIDDEN")));
        QVERIFY2(!desktop.paintedBox(shot, square).isEmpty(), "Show Desktop hid the planet");
        QVERIFY(waitUntil(
            [&] {
                return desktop.showDesktop(false) &&
                       !desktop.paintedBox(desktop.screenshot(), targetArea).isEmpty();
            },
            kWaitMs, 500));
        // And it still takes its clicks: the release stores the place.
        QVERIFY(desktop.click(planetCentre(kWindowAt, 25)));
        QVERIFY2(desktop.waitForStoredPosition(QStringLiteral(" 200"), QStringLiteral(" 150")),
                 qPrintable(desktop.explain(QStringLiteral("the click was not taken"))));
    }

    // With no compositor the window is cut to the planet: around the disc the desktop shows, not black.
    // Once a compositor starts, the planet is blended by its alpha again and the cut goes.
    void withoutACompositorThePlanetIsCutToItsDisc() {
        Desktop desktop;
        if (!desktop.windowManager().isEmpty()) QSKIP("runs on the plain desktop's turn only");
        desktop.setWindowManager(QStringLiteral("openbox-bare"));
        QVERIFY2(desktop.start(Desktop::Pixels::Needed), qPrintable(desktop.error()));
        QVERIFY(!desktop.composited());
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QRect square = planetSquare(kWindowAt, 25);
        const QRect disc(square.center() - QPoint(40, 40), QSize(80, 80));
        QVERIFY(waitUntil([&] { return desktop.paintedBox(desktop.screenshot(), disc) == disc; }));
        const std::optional<QRect> window = desktop.windowGeometry(desktop.planetWindow().value_or(0));
        QVERIFY(window.has_value());
        // The window's corners lie outside the disc.
        const QImage shot = desktop.screenshot();
        for (const QPoint &corner :
             {window->topLeft(), window->topRight(), window->bottomLeft(), window->bottomRight()})
            QVERIFY2(
                desktop.paintedBox(shot, QRect(corner - QPoint(2, 2), QSize(5, 5))).isEmpty(),
                qPrintable(QStringLiteral("painted at the corner %1,%2").arg(corner.x()).arg(corner.y())));
        QVERIFY2(desktop.property(desktop.planetWindow(), QStringLiteral("WM_NAME")).contains("planet"),
                 "no window");
        // Nothing blends the anti-aliased edge with the desktop here: the program blends it with a mid
        // tone itself. Left as stored, the outermost painted pixels would be nearly black, a dark rim.
        const QImage empty = desktop.emptyScreen();
        for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            QPoint at = square.center() - step * (square.width() / 2 + 2);
            while (at != square.center() && shot.pixel(at) == empty.pixel(at)) at += step;
            const QColor edge = shot.pixelColor(at);
            QVERIFY2(edge.red() + edge.green() + edge.blue() >= 3 * 48,
                     qPrintable(QStringLiteral("a dark edge pixel %1,%2,%3 at %4,%5")
                                    .arg(edge.red())
                                    .arg(edge.green())
                                    .arg(edge.blue())
                                    .arg(at.x())
                                    .arg(at.y())));
        }

        QVERIFY2(desktop.startXcompmgr(), qPrintable(desktop.error()));
        QVERIFY(waitUntil([&] { return desktop.composited(); }));
        // Blended: the bounding shape is gone, the window is its whole rectangle again.
        QVERIFY2(waitUntil([&] { return !windowShaped(desktop); }),
                 qPrintable(desktop.explain(QStringLiteral("the window is still cut"))));
    }

    void aPlanetOnTheSecondMonitorStaysThere_data() {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QString>("storedX");
        QTest::newRow("a planet on the right monitor stays where it was left")
            << QPoint(1500, 300) << QPoint(1500, 300) << "1500";
        QTest::newRow(
            "past the right monitor's bottom edge it comes back 150 above it, and that place is stored")
            << QPoint(1500, 740) << QPoint(1500, 618) << " 1500";
        QTest::newRow("on a monitor that is gone it comes to the nearest and that place is stored")
            << QPoint(2600, 300) << QPoint(1898, 300) << " 1898";
        QTest::newRow("left of every monitor it comes to the left one and that place is stored")
            << QPoint(-500, 300) << QPoint(10, 300) << " 10";
    }
    void aPlanetOnTheSecondMonitorStaysThere() {
        QFETCH(QPoint, saved);
        QFETCH(QPoint, placed);
        QFETCH(QString, storedX);
        QVERIFY2(startTwoMonitors(), qPrintable(m_twoMonitors->error()));
        Desktop &desktop = *m_twoMonitors;
        // xfwm4 learns the monitors through GTK, which leaves out a monitor with no output, as this
        // display's second one is (a virtual server has one output): a window moved onto it is pulled back.
        if (desktop.windowManager() == QLatin1String("xfwm4") && placed.x() >= 1024)
            QSKIP("xfwm4 does not see this display's second monitor");
        QVERIFY(desktop.writeSettings(quietSettings(saved)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QSize size =
            desktop.windowGeometry(desktop.planetWindow().value_or(0)).value_or(QRect()).size();
        placed = desktop.allowedPlace(placed, size,
                                      placed.x() < 1024 ? QRect(0, 0, 1024, 768) : QRect(1024, 0, 1024, 768));
        QVERIFY2(waitUntil([&] { return desktop.planetPosition() == std::optional<QPoint>(placed); }),
                 qPrintable(desktop.explain(QStringLiteral("the planet is at %1,%2")
                                                .arg(desktop.planetPosition().value_or(QPoint()).x())
                                                .arg(desktop.planetPosition().value_or(QPoint()).y()))));
        QVERIFY(waitUntil([&] { return desktop.storedText(QStringLiteral("maximiseFormX")) == storedX; }));
    }

    // The preferences window left on the second monitor opens there again, frame and all.
    void thePreferencesWindowOpensOnTheMonitorItWasLeftOn() {
        QVERIFY2(startTwoMonitors(), qPrintable(m_twoMonitors->error()));
        Desktop &desktop = *m_twoMonitors;
        if (desktop.windowManager() == QLatin1String("xfwm4"))
            QSKIP("xfwm4 does not see this display's second monitor");
        // 1300, 200 pixels at 15 twips to the pixel.
        QVERIFY(desktop.writeSettings(firstRunSettings(QStringLiteral("general"))
                                      << QStringLiteral("formXPos=19500")
                                      << QStringLiteral("formYPos=3000")));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> prefs = waitForWindow(desktop, kPrefsTitle);
        QVERIFY2(prefs.has_value(), qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        std::optional<QRect> outer;
        QVERIFY2(waitUntil([&] {
                     outer = desktop.outerGeometry(*prefs);
                     return outer && outer->topLeft() == QPoint(1300, 200);
                 }),
                 qPrintable(QStringLiteral("the window is at %1").arg(describe(outer.value_or(QRect())))));
    }

    // While corner resizing is off, neither a resize nor a maximise by the window manager changes the
    // window: its size is fixed, and its whole bottom row stays in it.
    void thePreferencesWindowKeepsItsSize() {
        constexpr int kDesignedOuterWidth = 606;
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(firstRunSettings(QStringLiteral("general"))));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> prefs = waitForWindow(desktop, kPrefsTitle);
        QVERIFY2(prefs.has_value(), qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        if (desktop.windowManager().isEmpty())
            QSKIP("without a window manager nothing keeps a window to its size hints");
        // Once framed, the frame is taken off the designed outer width (9090 twips, 606 pixels).
        QVERIFY2(waitUntil([&] {
                     return desktop.outerGeometry(*prefs).value_or(QRect()).width() == kDesignedOuterWidth;
                 }),
                 qPrintable(describe(desktop.outerGeometry(*prefs).value_or(QRect()))));
        const std::optional<QRect> before = desktop.windowGeometry(*prefs);
        QVERIFY(before.has_value());
        // The General tab's client height is 5282 twips, 352 pixels at 96 dots per inch.
        QCOMPARE(before->height(), 352);
        const QString hints = desktop.property(prefs, QStringLiteral("WM_NORMAL_HINTS"));
        const QString size = QStringLiteral("%1 by %2").arg(before->width()).arg(before->height());
        QVERIFY2(hints.contains(QStringLiteral("minimum size: ") + size) &&
                     hints.contains(QStringLiteral("maximum size: ") + size),
                 qPrintable(hints));
        const QString allowed = desktop.property(prefs, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        QVERIFY2(!allowed.contains("MAXIMIZE") && !allowed.contains("RESIZE"), qPrintable(allowed));

        QVERIFY(desktop.maximise(*prefs));
        QVERIFY(desktop.xdotool({QStringLiteral("windowsize"), QString::number(*prefs), QStringLiteral("500"),
                                 QStringLiteral("300")}));
        // The window's own click on a tab comes after both requests; once it has been handled, so have they.
        QVERIFY(desktop.click(before->topLeft() + kAboutTabPicture));
        QVERIFY2(
            waitUntil([&] { return desktop.windowGeometry(*prefs).value_or(QRect()).height() == 696; }),
            qPrintable(
                QStringLiteral("height %1").arg(desktop.windowGeometry(*prefs).value_or(QRect()).height())));
        QVERIFY(!desktop.windowStates(*prefs).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
        // Its width is the designed outer width less the real frame, never the 500 pixels asked for.
        QCOMPARE(desktop.outerGeometry(*prefs).value_or(QRect()).width(), kDesignedOuterWidth);
    }

    // On a screen of 1366 x 768 the preferences window, opened on the General tab, grows when the About
    // tab is chosen; it moves up so that all of it, frame included, stays on the screen.
    void onASmallScreenThePreferencesWindowStaysWhollyOnIt() {
        Desktop desktop;
        desktop.setScreenSize(QSize(1366, 768));
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        QVERIFY(desktop.writeSettings(firstRunSettings(QStringLiteral("general"))));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const std::optional<quint64> prefs = waitForWindow(desktop, kPrefsTitle);
        QVERIFY2(prefs.has_value(), qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        std::optional<QRect> outer;
        QVERIFY2(waitForCentredPlace(desktop, *prefs, outer),
                 qPrintable(QStringLiteral("the window is at %1").arg(describe(outer.value_or(QRect())))));
        const QRect client = desktop.windowGeometry(*prefs).value_or(QRect());
        QVERIFY(desktop.click(client.topLeft() + kAboutTabPicture));
        QVERIFY2(waitUntil([&] { return desktop.windowGeometry(*prefs).value_or(QRect()).height() == 696; }),
                 "the About tab was not chosen");
        const QRect area = desktop.workArea();
        QVERIFY2(
            waitUntil([&] {
                outer = desktop.outerGeometry(*prefs);
                return outer && area.contains(*outer);
            }),
            qPrintable(
                QStringLiteral("window %1 on %2").arg(describe(outer.value_or(QRect())), describe(area))));
    }

    // The one-page help, opened, closed and opened again, is centred on the screen each time, frame
    // included.
    void theHelpWindowIsCentredAtEveryOpening() {
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt)));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        const QString title = QStringLiteral("Veyra One-Page Help");
        for (int opening = 1; opening <= 3; ++opening) {
            // The fifth item from the top; the blank row before it is an item as well.
            const std::optional<quint64> menu = desktop.openMenu(planetCentre(kWindowAt, 25));
            QVERIFY2(menu.has_value(), qPrintable(desktop.explain(QStringLiteral("no menu"))));
            for (int step = 0; step < 5; ++step) QVERIFY(desktop.key(QStringLiteral("Down")));
            QVERIFY(desktop.key(QStringLiteral("Return")));
            const std::optional<quint64> help = waitForWindow(desktop, title);
            QVERIFY2(help.has_value(), qPrintable(desktop.explain(QStringLiteral("no help window"))));
            const QRect screen(QPoint(0, 0), desktop.screenSize());
            std::optional<QRect> outer;
            const bool centred = waitUntil([&] {
                outer = desktop.outerGeometry(*help);
                return outer && (outer->center() - screen.center()).manhattanLength() <= 2;
            });
            QVERIFY2(centred, qPrintable(QStringLiteral("opening %1: help at %2")
                                             .arg(opening)
                                             .arg(describe(outer.value_or(QRect())))));
            // A click on the picture closes it.
            QVERIFY(desktop.click(outer->center()));
            QVERIFY(waitUntil([&] { return !desktop.windowNamed(title).has_value(); }));
        }
    }

private:
    // A display of two monitors side by side, started once and shared by the tests that need it.
    bool startTwoMonitors() {
        if (m_twoMonitors) return m_twoMonitors->newRun();
        m_twoMonitors = std::make_unique<Desktop>();
        m_twoMonitors->setScreenSize(QSize(2048, 768));
        m_twoMonitors->setMonitors({QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)});
        return m_twoMonitors->start();
    }

    static bool windowShaped(const Desktop &desktop) {
        const std::optional<quint64> window = desktop.planetWindow();
        return !window || desktop.boundingShaped(*window);
    }
};

QTEST_GUILESS_MAIN(E2eDesktopTest)
#include "e2e_desktop_test.moc"
