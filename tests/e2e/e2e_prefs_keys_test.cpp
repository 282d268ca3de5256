// The preferences window with the keyboard alone, on a real display: the tab keys walk through all eight
// tabs (each stored at once), the tab row is reached with Tab and chosen from with the arrows and Space,
// a check box is ticked with Space, Alt+S saves it and Escape closes the window, storing its place.
#include <QTest>

#include "e2e/e2e_harness.h"

using namespace veyra::e2e;

namespace {

const QPoint kWindowAt(10, 10);
const QString kPrefsTitle = QStringLiteral("Veyra Preferences");
const QStringList kTabs{"general", "config", "fonts", "sounds", "position", "development", "window", "about"};

}  // namespace

class E2ePrefsKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aKeyboardOnlyWalkThroughEveryTabThenSaveAndClose() {
        Desktop desktop;
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        // A first start opens the preferences window by itself, so no mouse is needed to reach it.
        QStringList settings = quietSettings(kWindowAt);
        settings.removeAll(QStringLiteral("firstTimeRun=false"));
        QVERIFY(desktop.writeSettings(settings + QStringList{"lastSelectedTab=general", "enableSounds=0",
                                                             "formXPos=3300", "formYPos=2400"}));
        QVERIFY2(desktop.startPlanet(), qPrintable(desktop.error()));
        std::optional<quint64> prefs;
        QVERIFY2(waitUntil([&] { return (prefs = desktop.windowNamed(kPrefsTitle)).has_value(); }),
                 qPrintable(desktop.explain(QStringLiteral("no preferences window"))));
        // The window that was shown has the keyboard, as a window manager would give it.
        QVERIFY(desktop.xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(*prefs)}));

        const auto storedTab = [&] { return desktop.settingValue(QStringLiteral("lastSelectedTab")); };
        for (int i = 1; i < kTabs.size(); ++i) {
            QVERIFY(desktop.key(QStringLiteral("ctrl+Next")));
            QVERIFY2(waitUntil([&] { return storedTab() == kTabs[i]; }),
                     qPrintable(
                         desktop.explain("after Ctrl+PageDown " + QString::number(i) + ": " + storedTab())));
        }
        QVERIFY(desktop.key(QStringLiteral("ctrl+Tab")));
        QVERIFY(waitUntil([&] { return storedTab() == QLatin1String("general"); }));
        QVERIFY(desktop.key(QStringLiteral("ctrl+shift+Tab")));
        QVERIFY(waitUntil([&] { return storedTab() == QLatin1String("about"); }));
        QVERIFY(desktop.key(QStringLiteral("ctrl+Prior")));
        QVERIFY(waitUntil([&] { return storedTab() == QLatin1String("window"); }));

        // Ctrl+Tab leaves the focus in the tab row; Left three times and Space choose Sounds.
        QVERIFY(desktop.key(QStringLiteral("Left")));
        QVERIFY(desktop.key(QStringLiteral("Left")));
        QVERIFY(desktop.key(QStringLiteral("Left")));
        QVERIFY(desktop.key(QStringLiteral("space")));
        QVERIFY2(waitUntil([&] { return storedTab() == QLatin1String("sounds"); }),
                 qPrintable(desktop.explain("the arrows and Space chose " + storedTab())));

        // Tab reaches the sounds box; Space ticks it and Alt+S saves it.
        QVERIFY(desktop.key(QStringLiteral("Tab")));
        QVERIFY(desktop.key(QStringLiteral("space")));
        QVERIFY(desktop.key(QStringLiteral("alt+s")));
        QVERIFY2(waitUntil([&] { return desktop.settingValue(QStringLiteral("enableSounds")) == "1"; }),
                 qPrintable(desktop.explain("enableSounds " +
                                            desktop.settingValue(QStringLiteral("enableSounds")))));

        // Escape does what Close does: the window goes and its place is stored.
        QVERIFY(desktop.xdotool({QStringLiteral("windowmove"), QString::number(*prefs), QStringLiteral("300"),
                                 QStringLiteral("200")}));
        QVERIFY(waitUntil([&] {
            const std::optional<QRect> at = desktop.windowGeometry(*prefs);
            return at && at->topLeft() == QPoint(300, 200);
        }));
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QVERIFY2(waitUntil([&] { return !desktop.windowNamed(kPrefsTitle).has_value(); }),
                 qPrintable(desktop.explain(QStringLiteral("Escape left the window open"))));
        QVERIFY(waitUntil([&] { return desktop.settingValue(QStringLiteral("formXPos")) == "4500"; }));
        QCOMPARE(desktop.settingValue(QStringLiteral("formYPos")), QStringLiteral("3000"));
        QVERIFY(desktop.planetRunning());
    }
};

QTEST_MAIN(E2ePrefsKeysTest)
#include "e2e_prefs_keys_test.moc"
