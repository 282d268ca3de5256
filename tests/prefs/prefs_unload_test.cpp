// Closing the preferences window gives back everything opening it made: its controls, tooltips, help
// balloons, timers and popup menu all go with it, so a widget that runs for months can open and close
// it any number of times.
// Declares the pixmap cache's size query, which Qt exports for its tests.
#define Q_TEST_QPIXMAPCACHE
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>

#include "platform/balloon_tip.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_support.h"
#include "support/live_objects.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

constexpr int kCycles = 5;

// What one cycle does with the window between opening it from the menu and closing it.
enum class Use { Nothing, Balloon, Tooltip, Popup, Tabs, CloseBox, PopupClose };

void showBalloon(PrefsWindow &window) {
    QWidget *general = window.control(prefs::Ctl::fraGeneral);
    // The first move over the panel makes its balloon, the second starts its wait.
    moveOver(general);
    moveOver(general, QPoint(6, 6));
    platform::BalloonTip *balloon = currentBalloon();
    QVERIFY(balloon);
    fireTimer(balloon->delayTimer());
    QVERIFY(balloon->isVisible());
}

void showTooltip(PrefsWindow &window) {
    QWidget *save = window.control(prefs::Ctl::chkGaugeFunctions);
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), save->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(save, &help);
}

// Notes the first paint of one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Runs the deletions a Close leaves for the event loop, as the loop would on its next pass.
void letTheLoopRun() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void openUseAndClose(Use use) {
    menu().preferencesItem->trigger();
    QPointer<PrefsWindow> window = builtPrefsWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    {
        // Painted as the user sees it, so that what drawing it leaves behind counts too.
        PaintWatch watch(window);
        QCoreApplication::processEvents();
        QVERIFY(watch.painted);
    }
    switch (use) {
        case Use::Balloon:
            showBalloon(*window);
            break;
        case Use::Tooltip:
            showTooltip(*window);
            break;
        case Use::Popup:
        case Use::PopupClose:
            window->popupMenu()->popup(window->mapToGlobal(QPoint(20, 20)));
            QVERIFY(window->popupMenu()->isVisible());
            break;
        case Use::Tabs:
            for (const prefs::Tab &tab : prefs::tabs()) window->chooseTab(QLatin1String(tab.name));
            break;
        default:
            break;
    }
    letTheLoopRun();
    if (use == Use::PopupClose)
        window->popupMenu()->findChild<QAction *>(QStringLiteral("mnuClosePreferences"))->trigger();
    else if (use == Use::CloseBox)
        window->close();
    else
        QTest::mouseClick(window->control(prefs::Ctl::btnCancel), Qt::LeftButton);
    QVERIFY(!builtPrefsWindow());
    letTheLoopRun();
    QVERIFY2(!window, "the closed window was not destroyed");
}

// The classes and names of the objects alive now that were not in the earlier list, for the message.
QString keptSince(const QList<QObject *> &before) {
    QStringList kept;
    const QSet<QObject *> earlier(before.cbegin(), before.cend());
    for (QObject *object : LiveObjects::list())
        if (!earlier.contains(object))
            kept.append(QStringLiteral("%1 \"%2\"")
                            .arg(QLatin1String(object->metaObject()->className()), object->objectName()));
    return kept.join(QStringLiteral(", "));
}

}  // namespace

class PrefsUnloadTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        muteHeadlessRaiseWarnings();
        QVERIFY2(LiveObjects::start(), "Qt's object hooks are not available");
    }

    void everyOpenAndCloseEndsWithTheObjectsItStartedWith_data() {
        QTest::addColumn<Use>("use");
        QTest::newRow("opened from the menu and closed with Close") << Use::Nothing;
        QTest::newRow("a help balloon shown before Close") << Use::Balloon;
        QTest::newRow("a plain tooltip shown before Close") << Use::Tooltip;
        QTest::newRow("the popup menu shown before Close") << Use::Popup;
        QTest::newRow("every tab chosen before Close") << Use::Tabs;
        QTest::newRow("closed with the window's close box") << Use::CloseBox;
        QTest::newRow("closed from the popup's Close Preferences") << Use::PopupClose;
    }
    void everyOpenAndCloseEndsWithTheObjectsItStartedWith() {
        QFETCH(Use, use);
        startWith({{"enableTooltips", "1"}, {"enableBalloonTooltips", "1"}});
        // The first cycle may leave what Qt makes once for the whole process (styles, fonts, the tooltip
        // label's effects); every cycle after it has to end where the one before did.
        openUseAndClose(use);
        if (QTest::currentTestFailed()) return;
        const QList<QObject *> after1 = LiveObjects::list();
        const int windows = static_cast<int>(QApplication::topLevelWidgets().size());
        for (int cycle = 2; cycle <= kCycles + 1; ++cycle) {
            openUseAndClose(use);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(LiveObjects::list().size() == after1.size(),
                     qPrintable(QStringLiteral("after cycle %1: %2 objects instead of %3; new: %4")
                                    .arg(cycle)
                                    .arg(LiveObjects::list().size())
                                    .arg(after1.size())
                                    .arg(keptSince(after1))));
            QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        }
    }

    void thePixmapsDrawnForAWindowGoWithIt() {
        startWith({});
        openUseAndClose(Use::Tabs);
        const int kept = QPixmapCache::totalUsed();
        for (int cycle = 2; cycle <= kCycles + 1; ++cycle) {
            openUseAndClose(Use::Tabs);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(QPixmapCache::totalUsed() == kept,
                     qPrintable(
                         QStringLiteral("after cycle %1 the pixmap cache holds %2 KB, after the first %3 KB")
                             .arg(cycle)
                             .arg(QPixmapCache::totalUsed())
                             .arg(kept)));
        }
    }

    void theBalloonOfAClosedWindowIsGoneWithIt() {
        startWith({{"enableTooltips", "1"}, {"enableBalloonTooltips", "1"}});
        menu().preferencesItem->trigger();
        showBalloon(*builtPrefsWindow());
        QPointer<platform::BalloonTip> balloon = currentBalloon();
        QVERIFY(balloon);
        QTest::mouseClick(builtPrefsWindow()->control(prefs::Ctl::btnCancel), Qt::LeftButton);
        letTheLoopRun();
        QVERIFY(!balloon);
        QVERIFY(!currentBalloon());
    }
};

QTEST_MAIN(PrefsUnloadTest)
#include "prefs_unload_test.moc"
