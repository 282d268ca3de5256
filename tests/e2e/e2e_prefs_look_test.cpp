// The preferences window's look on a real display: the theme menu repaints it, corner resizing scales
// everything in it, and a panel shows its help balloon when the pointer rests on it.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

// The planet well right of and below the preferences window, so that neither covers the other.
const QPoint kPlanetAt(800, 500);
const QString kPrefsTitle = QStringLiteral("Veyra Preferences");
// A point of the General panel's own area, left of its inner frame, in client pixels (15 twips each).
const QPoint kGeneralPanelMargin(26, 117);
// The middle of the About tab's "Enable Corner Resize" box, in client pixels.
const QPoint kCornerResizeBox(222, 666);

// The first start opens the preferences window; these settings put it at the screen's top left.
QStringList prefsSettings(const QString &tab, const QStringList &more = {}) {
    QStringList settings = quietSettings(kPlanetAt);
    settings.removeAll(QStringLiteral("firstTimeRun=false"));
    return settings +
           QStringList{QStringLiteral("gaugeSize=25"), QStringLiteral("formXPos=0"),
                       QStringLiteral("formYPos=0"), QStringLiteral("lastSelectedTab=") + tab} +
           more;
}

// Starts the program and waits for its preferences window; its geometry on the screen.
std::optional<QRect> openPrefs(Desktop &desktop, const QStringList &settings) {
    if (!desktop.writeSettings(settings) || !desktop.startPlanet()) return std::nullopt;
    std::optional<quint64> window;
    if (!waitUntil([&] { return (window = desktop.windowNamed(kPrefsTitle)).has_value(); }))
        return std::nullopt;
    return desktop.windowGeometry(*window);
}

QRgb pixelAt(const QImage &shot, const QPoint &at) {
    return shot.pixel(at) & 0xFFFFFF;
}

// The smallest rectangle within area holding every pixel that is not the background colour.
QRect drawnBox(const QImage &shot, const QRect &area, QRgb background) {
    QRect box;
    const QRect within = area.intersected(shot.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != background) box |= QRect(x, y, 1, 1);
    return box;
}

// The screen once the area shows something and the same picture twice running: a window that has been
// painted and put on screen by the compositor. A null image if it never settles.
QImage settledScreen(const Desktop &desktop, const QRect &area, QRgb background) {
    QImage previous;
    QImage now;
    const bool settled = waitUntil([&] {
        now = desktop.screenshot();
        const bool same = !now.isNull() && !previous.isNull() && now.copy(area) == previous.copy(area) &&
                          !drawnBox(now, area, background).isEmpty();
        previous = now;
        return same;
    });
    return settled ? now : QImage();
}

}  // namespace

class E2ePrefsLookTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void theHighContrastItemTurnsTheWindowGreyAndStoresDark() {
        Desktop &desktop = m_desktop;
        const std::optional<QRect> prefs = openPrefs(desktop, prefsSettings("general", {"skinTheme=light"}));
        QVERIFY2(prefs, qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        const QPoint background = prefs->bottomLeft() + QPoint(3, -3);
        QRgb shown = 0;
        QVERIFY2(waitUntil([&] {
                     return (shown = pixelAt(desktop.screenshot(), background)) == (qRgb(240, 240, 240) & 0xFFFFFF);
                 }),
                 qPrintable(QStringLiteral("the light window's background is #%1").arg(shown, 6, 16, QLatin1Char('0'))));

        // The popup's fifth entry from the end is "Theme Colours"; its second item is the dark one.
        const std::optional<quint64> menu = desktop.openMenu(prefs->topLeft() + kGeneralPanelMargin);
        QVERIFY2(menu, qPrintable(desktop.explain(QStringLiteral("no popup menu"))));
        for (const char *key : {"Up", "Up", "Right", "Down", "Return"})
            QVERIFY(desktop.key(QLatin1String(key)));

        QVERIFY2(
            waitUntil([&] { return desktop.settingValue(QStringLiteral("skinTheme")) == "dark"; }),
            qPrintable(desktop.explain("skinTheme " + desktop.settingValue(QStringLiteral("skinTheme")))));
        QVERIFY2(waitUntil([&] {
                     return pixelAt(desktop.screenshot(), background) == (qRgb(212, 208, 199) & 0xFFFFFF);
                 }),
                 qPrintable(desktop.explain(QStringLiteral("the window kept its light shade"))));
    }

    void withCornerResizingOnTheControlsFollowTheWindow() {
        Desktop &desktop = m_desktop;
        const std::optional<QRect> prefs = openPrefs(desktop, prefsSettings("about", {"skinTheme=light"}));
        QVERIFY2(prefs, qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        const QRgb background = qRgb(240, 240, 240) & 0xFFFFFF;
        const QImage designed = settledScreen(desktop, *prefs, background);
        QVERIFY2(!designed.isNull(), qPrintable(desktop.explain(QStringLiteral("the window never settled"))));
        const QRect before = drawnBox(designed, *prefs, background);
        QVERIFY(!before.isEmpty());

        // The box drawn ticked, with its new caption, shows that the click was taken.
        const QRect box(prefs->topLeft() + kCornerResizeBox - QPoint(10, 10), QSize(200, 20));
        const QImage unticked = designed.copy(box);
        QVERIFY(desktop.click(prefs->topLeft() + kCornerResizeBox));
        QImage ticked;
        QVERIFY2(waitUntil([&] { return (ticked = desktop.screenshot()).copy(box) != unticked; }),
                 qPrintable(desktop.explain(QStringLiteral("the corner resizing box did not change"))));
        const std::optional<quint64> window = desktop.windowNamed(kPrefsTitle);
        QVERIFY(window);
        // Three quarters of the height; the width follows at the designed ratio.
        const int height = prefs->height() * 3 / 4;
        const int width = qRound(qRound(height * 15 * 9090 / 11055.0) / 15.0);
        QVERIFY(desktop.xdotool({QStringLiteral("windowsize"), QString::number(*window),
                                 QString::number(prefs->width()), QString::number(height)}));
        std::optional<QRect> resized;
        QVERIFY2(waitUntil([&] {
                     resized = desktop.windowGeometry(*window);
                     return resized && resized->height() == height && qAbs(resized->width() - width) <= 1;
                 }),
                 qPrintable(desktop.explain(QStringLiteral("the window is %1x%2, not %3x%4")
                                                .arg(resized ? resized->width() : 0)
                                                .arg(resized ? resized->height() : 0)
                                                .arg(width)
                                                .arg(height))));

        // What is drawn in the window shrinks with it, across and down by the window's own factors, once
        // the window has repainted at its new size (until then it shows the old picture, cut off).
        const double x = resized->width() / double(prefs->width());
        const double y = resized->height() / double(prefs->height());
        const QPoint farCorner = before.bottomRight() - prefs->topLeft();
        const QImage cutOff = ticked.copy(QRect(prefs->topLeft(), resized->size()));
        QPoint scaledCorner;
        QVERIFY2(waitUntil([&] {
                     const QImage shot = desktop.screenshot();
                     const QRect after = drawnBox(shot, *resized, background);
                     scaledCorner = after.bottomRight() - resized->topLeft();
                     return shot.copy(*resized) != cutOff && !after.isEmpty() &&
                            qAbs(scaledCorner.x() - farCorner.x() * x) <= 4 &&
                            qAbs(scaledCorner.y() - farCorner.y() * y) <= 4;
                 }),
                 qPrintable(QStringLiteral("drawn up to %1,%2, expected %3,%4")
                                .arg(scaledCorner.x())
                                .arg(scaledCorner.y())
                                .arg(farCorner.x() * x)
                                .arg(farCorner.y() * y)));
    }

    void aPanelShowsItsHelpBalloonWithItsTitle() {
        Desktop &desktop = m_desktop;
        const std::optional<QRect> prefs =
            openPrefs(desktop, prefsSettings("general", {"enableTooltips=1", "enableBalloonTooltips=1"}));
        QVERIFY2(prefs, qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        const QPoint pointer = prefs->topLeft() + kGeneralPanelMargin;
        QVERIFY(desktop.moveMouse(pointer - QPoint(2, 2)));
        QVERIFY(desktop.moveMouse(pointer));

        std::optional<quint64> balloon;
        QVERIFY2(waitUntil([&] {
                     return (balloon = desktop.windowNamed(QStringLiteral("Help on Essential Configuration")))
                         .has_value();
                 }),
                 qPrintable(desktop.explain(QStringLiteral("no balloon over the General panel"))));
        const std::optional<QRect> shown = desktop.windowGeometry(*balloon);
        QVERIFY(shown);
        // Beside the pointer, and big enough for a title over wrapped lines.
        QVERIFY2(QRect(pointer - QPoint(200, 200), QSize(400, 400)).intersects(*shown),
                 qPrintable(QStringLiteral("balloon at %1,%2").arg(shown->x()).arg(shown->y())));
        QVERIFY(shown->height() > 40);
    }
};

QTEST_MAIN(E2ePrefsLookTest)
#include "e2e_prefs_look_test.moc"
