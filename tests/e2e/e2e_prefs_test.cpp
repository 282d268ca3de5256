// The preferences window on a real display: it opens by itself on the first start and from the menu,
// its tab pictures switch panels, an immediate control changes the planet on screen, Alt+S saves and
// Alt+C closes, and it opens again on the last tab at the place it was closed.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(10, 10);
// The preferences window's stored place, in twips: right of the planet, so both can be seen.
const QStringList kPrefsPlace{QStringLiteral("formXPos=3300"), QStringLiteral("formYPos=2400")};
const QString kPrefsTitle = QStringLiteral("Veyra Preferences");
// Menu items counted from the end, blank rows included: "Close Widget" is 1, "Widget Preferences" 14.
constexpr int kWidgetPreferences = 14;
// Points inside the window's client area, in pixels at 96 dpi (15 twips to the pixel): the middle of a
// tab picture, and the size slider's handle at 25 %.
const QPoint kConfigPicture(81 + 11 + 20, 34);
const QPoint kWindowPicture(441 + 11 + 20, 34);
const QPoint kSizeSliderHandle(224, 118);
// The client height of the Window tab: 8160 twips.
constexpr int kWindowTabHeight = 544;

QString autostartEntry(const Desktop &desktop) {
    QDir config = QFileInfo(desktop.settingsFile()).absoluteDir();
    config.cdUp();
    return config.filePath(QStringLiteral("autostart/planetWidget.desktop"));
}

// The area once it shows the same picture in two screenshots running, and a picture of more than one
// colour: a window painted and put on screen by the compositor. A null image if it does not settle.
QImage settledPanel(const Desktop &desktop, const QRect &area, int timeoutMs = kWaitMs) {
    QImage previous;
    QImage now;
    const bool settled = waitUntil(
        [&] {
            now = desktop.screenshot().copy(area);
            const bool same = !now.isNull() && now == previous;
            previous = now;
            if (!same) return false;
            for (int y = 0; y < now.height(); y += 4)
                for (int x = 0; x < now.width(); x += 4)
                    if (now.pixel(x, y) != now.pixel(0, 0)) return true;
            return false;
        },
        timeoutMs);
    return settled ? now : QImage();
}

}  // namespace

class E2ePrefsTest : public QObject {
    Q_OBJECT

    Desktop m_desktop;

private Q_SLOTS:
    // One display for the whole program; every test and data row starts the program afresh on it.
    void initTestCase() { QVERIFY2(m_desktop.start(Desktop::Pixels::Needed), qPrintable(m_desktop.error())); }
    void init() { QVERIFY2(m_desktop.newRun(), qPrintable(m_desktop.error())); }
    void theFirstStartShowsTheWindowAndIsNotFirstAgain() {
        Desktop &desktop = m_desktop;
        QStringList settings = quietSettings(kWindowAt);
        settings.removeAll(QStringLiteral("firstTimeRun=false"));
        QVERIFY(desktop.writeSettings(settings));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        QVERIFY2(waitUntil([&] { return desktop.windowNamed(kPrefsTitle).has_value(); }),
                 qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        QVERIFY(waitUntil([&] { return desktop.settingValue(QStringLiteral("firstTimeRun")) == "false"; }));
    }

    void tabsSaveCloseAndReopenFromTheMenu() {
        Desktop &desktop = m_desktop;
        QVERIFY(desktop.writeSettings(quietSettings(kWindowAt) +
                                      QStringList{"lastSelectedTab=general", "startup=1"}));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        QVERIFY(!desktop.windowNamed(kPrefsTitle));

        QVERIFY(desktop.chooseFromMenu(planetCentre(kWindowAt, 25), kWidgetPreferences));
        std::optional<quint64> prefs;
        QVERIFY2(waitUntil([&] { return (prefs = desktop.windowNamed(kPrefsTitle)).has_value(); }),
                 qPrintable(desktop.explain(QStringLiteral("no preferences window from the menu"))));
        const std::optional<QRect> opened = desktop.windowGeometry(*prefs);
        QVERIFY(opened.has_value());
        // The window's panel below the tab pictures, whose contents each picture changes.
        const QRect panel = opened->adjusted(0, 80, 0, 0);
        const QImage general = settledPanel(desktop, panel);
        QVERIFY2(!general.isNull(), "the preferences window is not painted");

        // Two tab pictures in turn: each shows its panel and is stored at once.
        QVERIFY(desktop.click(opened->topLeft() + kConfigPicture));
        QVERIFY(
            waitUntil([&] { return desktop.settingValue(QStringLiteral("lastSelectedTab")) == "config"; }));
        QImage config;
        QVERIFY2(waitUntil([&] {
                     return !(config = settledPanel(desktop, panel, 1000)).isNull() && config != general;
                 }),
                 "the Config picture left the General panel on screen");

        // An immediate control: Page Down on the size slider shrinks the planet on screen at once.
        const QRect planetArea = planetSquare(kWindowAt, 25).adjusted(-5, -5, 5, 5);
        const QRect before = desktop.paintedBox(desktop.screenshot(), planetArea);
        QVERIFY(desktop.click(opened->topLeft() + kSizeSliderHandle));
        QVERIFY(desktop.key(QStringLiteral("Next")));
        QVERIFY2(waitUntil([&] {
                     return desktop.paintedBox(desktop.screenshot(), planetArea).width() <
                            before.width() - 10;
                 }),
                 qPrintable(desktop.explain(QStringLiteral("the planet kept its size"))));

        QVERIFY(desktop.click(opened->topLeft() + kWindowPicture));
        QVERIFY(
            waitUntil([&] { return desktop.settingValue(QStringLiteral("lastSelectedTab")) == "window"; }));
        QVERIFY2(waitUntil([&] {
                     const QImage window = settledPanel(desktop, panel, 1000);
                     return !window.isNull() && window != config && window != general;
                 }),
                 "the Window picture did not show its panel");

        // Alt+S writes the keys and the autostart entry.
        QVERIFY(desktop.key(QStringLiteral("alt+s")));
        QVERIFY2(
            waitUntil([&] { return desktop.settingValue(QStringLiteral("gaugeSize")) == "15"; }),
            qPrintable(desktop.explain("gaugeSize " + desktop.settingValue(QStringLiteral("gaugeSize")))));
        QVERIFY(desktop.settingValue(QStringLiteral("hidingTime")) == "0");
        // The entry is written after the keys.
        QVERIFY2(waitUntil([&] { return QFileInfo::exists(autostartEntry(desktop)); }),
                 qPrintable(desktop.explain(QStringLiteral("no autostart entry"))));

        // Alt+C closes and stores the place.
        QVERIFY(desktop.key(QStringLiteral("alt+c")));
        QVERIFY(waitUntil([&] { return !desktop.windowNamed(kPrefsTitle).has_value(); }));
        QVERIFY(waitUntil([&] { return !desktop.settingValue(QStringLiteral("formXPos")).isEmpty(); }));
        const QPoint stored(desktop.settingValue(QStringLiteral("formXPos")).toInt() / 15,
                            desktop.settingValue(QStringLiteral("formYPos")).toInt() / 15);

        // Again from the menu: the last tab, at the stored place.
        QVERIFY(desktop.chooseFromMenu(planetCentre(kWindowAt, 15), kWidgetPreferences));
        QVERIFY(waitUntil([&] { return (prefs = desktop.windowNamed(kPrefsTitle)).has_value(); }));
        std::optional<QRect> again;
        QVERIFY(waitUntil(
            [&] { return (again = desktop.windowGeometry(*prefs)) && again->height() == kWindowTabHeight; }));
        QVERIFY2((again->topLeft() - stored).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("at %1,%2, stored %3,%4")
                                .arg(again->x())
                                .arg(again->y())
                                .arg(stored.x())
                                .arg(stored.y())));
    }
};

QTEST_MAIN(E2ePrefsTest)
#include "e2e_prefs_test.moc"
