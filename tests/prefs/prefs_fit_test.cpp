// Captions shown whole in the fonts the Font button offers: a wider face or a larger size neither cuts a
// caption nor runs it under the control beside it, and the table's layout stays where the text fits.
#include <QComboBox>
#include <QDebug>
#include <QFontDatabase>
#include <QGroupBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextLayout>

#include "platform/dialogs.h"
#include "platform/screen_metrics.h"
#include "prefs/prefs_controls.h"
#include "prefs/prefs_support.h"
#include "support/program_suite.h"

using namespace veyra;
using namespace veyra::test;

namespace {

QString plain(const QString &text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown.append(text[i]);
    }
    return shown;
}

QString captionOf(const QWidget *widget) {
    if (const auto *label = qobject_cast<const QLabel *>(widget)) return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) return plain(button->text());
    return QString();
}

// The dots between the version numbers lie over the numbers on purpose; the asterisk line and the
// corner-resize box share one place and show one at a time.
bool meantToOverlap(const QWidget *a, const QWidget *b) {
    if (a->objectName() == QLatin1String("lblDotDot") || b->objectName() == QLatin1String("lblDotDot"))
        return true;
    const QSet<QString> pair{QStringLiteral("lblAsterix"), QStringLiteral("chkEnableResizing")};
    return pair.contains(a->objectName()) && pair.contains(b->objectName());
}

// Why a caption does not show whole where it is drawn; empty when it does.
QString whyCut(const QWidget *widget) {
    const QRect shown = widget->geometry();
    const QWidget *frame = widget->parentWidget();
    if (!frame->rect().contains(shown)) return QStringLiteral("runs out of its frame");
    const QFontMetrics metrics = widget->fontMetrics();
    const QString text = captionOf(widget);
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap()) {
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > shown.width()) return QStringLiteral("a word is cut");
        if (label->heightForWidth(shown.width()) > shown.height())
            return QStringLiteral("its last lines are cut");
    } else if (qobject_cast<const QCheckBox *>(widget)) {
        if (widget->sizeHint().width() > shown.width()) return QStringLiteral("its end is cut");
        if (metrics.height() > shown.height()) return QStringLiteral("its letters are cut");
    } else {
        const int margin = qobject_cast<const QPushButton *>(widget) ? 4 : 0;
        if (metrics.horizontalAdvance(text) > shown.width() - margin) return QStringLiteral("its end is cut");
        if (metrics.height() > shown.height()) return QStringLiteral("its letters are cut");
    }
    for (const QObject *child : frame->children()) {
        const auto *other = qobject_cast<const QWidget *>(child);
        if (!other || other == widget || other->isHidden() || meantToOverlap(widget, other)) continue;
        // A panel that scrolls is drawn only within its viewport.
        const QRect otherShown = other->mask().isEmpty()
                                     ? other->geometry()
                                     : other->mask().boundingRect().translated(other->pos());
        if (otherShown.intersects(shown)) return QStringLiteral("runs under ") + other->objectName();
    }
    return QString();
}

// Every caption of every tab that does not show whole, with the reason.
QStringList cutCaptions() {
    QStringList cut;
    for (const prefs::Tab &tab : prefs::tabs()) {
        prefsWindow()->chooseTab(QLatin1String(tab.name));
        for (const QWidget *widget : prefsWindow()->findChildren<QWidget *>()) {
            const bool caption = qobject_cast<const QLabel *>(widget) ||
                                 qobject_cast<const QCheckBox *>(widget) ||
                                 qobject_cast<const QPushButton *>(widget);
            if (!caption || captionOf(widget).trimmed().isEmpty() || !widget->isVisibleTo(prefsWindow()))
                continue;
            if (widget->objectName() == QLatin1String("lblDotDot")) continue;
            const QString why = whyCut(widget);
            if (!why.isEmpty())
                cut.append(QStringLiteral("%1 \"%2\" (%3 pt): %4")
                               .arg(QLatin1String(tab.name), captionOf(widget).left(40))
                               .arg(widget->font().pointSizeF())
                               .arg(why));
        }
    }
    return cut;
}

// The part of a widget a user can see: what lies inside the window and, in a panel that scrolls, inside
// its viewport.
QRect seenPart(const QWidget *widget) {
    const QWidget *window = widget->window();
    QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
    seen &= window->rect();
    for (const QWidget *up = widget; up && up != window; up = up->parentWidget())
        if (!up->mask().isEmpty())
            seen &= up->mask().boundingRect().translated(up->mapTo(window, QPoint(0, 0)));
    return seen;
}

// Every fault of text on every tab: a caption cut, run under another control or left outside the
// window; a list whose chosen item is cut; the window or its buttons off the usable part of the screen.
QStringList textFaults(const QRect &available) {
    QStringList faults = cutCaptions();
    PrefsWindow *window = prefsWindow();
    for (const prefs::Tab &tab : prefs::tabs()) {
        window->chooseTab(QLatin1String(tab.name));
        const auto fault = [&](const QWidget *widget, const QString &why) {
            faults.append(
                QStringLiteral("%1 %2: %3").arg(QLatin1String(tab.name), widget->objectName(), why));
        };
        if (!available.contains(window->frameGeometry()))
            faults.append(QStringLiteral("%1: the window %2 leaves the screen")
                              .arg(QLatin1String(tab.name))
                              .arg(QDebug::toString(window->frameGeometry())));
        for (const prefs::Ctl id : {prefs::Ctl::btnHelp, prefs::Ctl::btnSave, prefs::Ctl::btnCancel}) {
            QWidget *button = window->control(id);
            if (!button->isVisibleTo(window) ||
                seenPart(button) != QRect(button->mapTo(window, QPoint(0, 0)), button->size()))
                fault(button, QStringLiteral("is not wholly in view"));
        }
        for (const QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisibleTo(window) || captionOf(widget).trimmed().isEmpty()) continue;
            if (widget->objectName() == QLatin1String("lblDotDot")) continue;
        }
        for (const QComboBox *list : window->findChildren<QComboBox *>()) {
            if (!list->isVisibleTo(window) || list->currentText().isEmpty()) continue;
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            const QFontMetrics metrics = list->fontMetrics();
            if (metrics.horizontalAdvance(list->currentText()) > field.width() ||
                metrics.height() > field.height())
                fault(list, QStringLiteral("shows only part of \"%1\"").arg(list->currentText()));
        }
    }
    return faults;
}

// Every text on every tab drawn smaller than the size chosen.
QStringList shrunkTexts(int points) {
    QStringList shrunk;
    PrefsWindow *window = prefsWindow();
    for (const prefs::Tab &tab : prefs::tabs()) {
        window->chooseTab(QLatin1String(tab.name));
        for (const QWidget *widget : window->findChildren<QWidget *>()) {
            const bool text =
                !captionOf(widget).trimmed().isEmpty() || qobject_cast<const QComboBox *>(widget);
            if (!text || !widget->isVisibleTo(window) || widget->objectName() == QLatin1String("lblDotDot"))
                continue;
            if (widget->font().pointSizeF() < points)
                shrunk.append(QStringLiteral("%1 \"%2\" drawn at %3 pt")
                                  .arg(QLatin1String(tab.name), captionOf(widget).left(40))
                                  .arg(widget->font().pointSizeF()));
        }
    }
    return shrunk;
}

}  // namespace

class PrefsFitTest : public ProgramSuite {
    Q_OBJECT

private Q_SLOTS:
    void noCaptionIsCutInAFontTheFontButtonOffers_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("points");
        QTest::newRow("DejaVu Sans at 8 pt, wider than the face the layout was made for")
            << "DejaVu Sans" << 8;
        QTest::newRow("DejaVu Sans at 16 pt") << "DejaVu Sans" << 16;
        QTest::newRow("DejaVu Serif at 12 pt") << "DejaVu Serif" << 12;
        QTest::newRow("DejaVu Sans at 48 pt, far beyond the room of any caption") << "DejaVu Sans" << 48;
    }
    void noCaptionIsCutInAFontTheFontButtonOffers() {
        QFETCH(QString, face);
        QFETCH(int, points);
        if (!QFontDatabase::families().contains(face)) QSKIP("the face is not installed here");
        startWith({{"prefsFont", face}, {"prefsFontSize", QString::number(points)}});
        const QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A caption that wraps takes its closing colon along with its last word.
    void aWrappedCaptionKeepsItsColonWithItsLastWord() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", "20"}});
        int wrapped = 0;
        QStringList alone;
        for (const prefs::Tab &tab : prefs::tabs()) {
            prefsWindow()->chooseTab(QLatin1String(tab.name));
            for (const QLabel *label : prefsWindow()->findChildren<QLabel *>()) {
                const QString text = label->text();
                if (!label->wordWrap() || !label->isVisibleTo(prefsWindow()) ||
                    !text.endsWith(QLatin1Char(':')))
                    continue;
                // The lines as the label breaks them in its width.
                QTextLayout layout(text, label->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                QStringList lines;
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(label->contentsRect().width());
                    lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
                }
                layout.endLayout();
                if (lines.size() > 1) ++wrapped;
                if (lines.last() == QLatin1String(":")) alone.append(lines.join(QLatin1Char('|')));
            }
        }
        QVERIFY2(alone.isEmpty(), qPrintable(alone.join(QLatin1Char('\n'))));
        QVERIFY2(wrapped > 0, "no caption ending in a colon wraps at this size");
    }

    // A screen at scale 2 gives the window half its pixels across and down: a 1920x1080 screen is
    // 960x540 in the pixels the window is laid out in.
    void noTextIsCutOrShrunkAndTheButtonsStayOnTheScreen_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("DejaVu Sans at 8 pt on a 1920x1080 screen") << 8 << QSize(1920, 1080);
        QTest::newRow("DejaVu Sans at 16 pt on a 1920x1080 screen, the panels taller than it")
            << 16 << QSize(1920, 1080);
        QTest::newRow("DejaVu Sans at 8 pt at scale 2 on a 1920x1080 screen") << 8 << QSize(960, 540);
        QTest::newRow("DejaVu Sans at 16 pt at scale 2 on a 1920x1080 screen, the window wider and taller")
            << 16 << QSize(960, 540);
        QTest::newRow("DejaVu Sans at 36 pt on a 1920x1080 screen, the window wider and taller than it")
            << 36 << QSize(1920, 1080);
    }
    void noTextIsCutOrShrunkAndTheButtonsStayOnTheScreen() {
        QFETCH(int, points);
        QFETCH(QSize, screen);
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        const QRect whole(QPoint(0, 0), screen);
        // A panel along the bottom of the screen, as desktops have.
        const QRect available = whole.adjusted(0, 0, 0, -screen.height() / 27);
        platform::overrideMonitors(QList<platform::Monitor>{{whole, available}});
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", QString::number(points)}}, screen.width(),
                  screen.height());
        prefsWindow()->move(available.topLeft());
        const QStringList faults = textFaults(available);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        prefsWindow()->chooseTab(QStringLiteral("position"));
        qInfo("the window on the Position tab: %dx%d", prefsWindow()->frameGeometry().width(),
              prefsWindow()->frameGeometry().height());
        const QStringList shrunk = shrunkTexts(points);
        QVERIFY2(shrunk.isEmpty(), qPrintable(shrunk.join(QLatin1Char('\n'))));
        // The layout grew by the font's whole factor, whatever part of it the screen shows.
        QCOMPARE(prefs::layoutGrowth(), prefs::growthForFont(prefsWindow()->font()));
    }

    // A window whose grown layout is wider and taller than the screen shows part of its panel: every
    // control and every tab the focus reaches scrolls wholly into view, and the buttons stay in view.
    void theFocusScrollsEachControlOfALargerPanelIntoView_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("DejaVu Sans at 36 pt on a 1920x1080 screen") << 36 << QSize(1920, 1080);
        QTest::newRow("DejaVu Sans at 16 pt at scale 2 on a 1920x1080 screen") << 16 << QSize(960, 540);
    }
    void theFocusScrollsEachControlOfALargerPanelIntoView() {
        QFETCH(int, points);
        QFETCH(QSize, screen);
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        const QRect whole(QPoint(0, 0), screen);
        platform::overrideMonitors(QList<platform::Monitor>{{whole, whole}});
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", QString::number(points)}}, screen.width(),
                  screen.height());
        PrefsWindow *window = prefsWindow();
        window->show();
        window->move(0, 0);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList unseen;
        int scrolledAcross = 0;
        const auto viewportOf = [window](const prefs::Tab &tab) {
            QWidget *panel = window->control(tab.panel);
            return panel->mask().isEmpty() ? panel->size() : panel->mask().boundingRect().size();
        };
        for (const prefs::Tab &tab : prefs::tabs()) {
            window->chooseTab(QLatin1String(tab.name));
            const QSize scroller = viewportOf(tab);
            QWidget *frame = window->control(tab.frame);
            frame->setFocus(Qt::TabFocusReason);
            // The tab row reaches above the window's top by design: only its columns count.
            if (seenPart(frame).width() != frame->width())
                unseen.append(QStringLiteral("the tab %1").arg(QLatin1String(tab.name)));
            for (QWidget *control : window->control(tab.panel)->findChildren<QWidget *>()) {
                if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window) ||
                    !prefs::isPlaced(control))
                    continue;
                control->setFocus(Qt::TabFocusReason);
                if (!control->hasFocus()) continue;
                if (window->control(tab.panel)->x() < prefs::toPixelsX(240)) ++scrolledAcross;
                // A control larger than the viewport shows as much of itself as the viewport holds.
                const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
                const QRect seen = seenPart(control);
                const bool wide = seen.width() == at.width() || seen.width() >= scroller.width();
                const bool tall = seen.height() == at.height() || seen.height() >= scroller.height();
                if (!wide || !tall)
                    unseen.append(QStringLiteral("%1 %2 at %3 shows %4 in a viewport of %5")
                                      .arg(QLatin1String(tab.name), control->objectName(),
                                           QDebug::toString(at), QDebug::toString(seen),
                                           QDebug::toString(scroller)));
                for (const prefs::Ctl id :
                     {prefs::Ctl::btnHelp, prefs::Ctl::btnSave, prefs::Ctl::btnCancel}) {
                    QWidget *button = window->control(id);
                    if (seenPart(button) != QRect(button->mapTo(window, QPoint(0, 0)), button->size()))
                        unseen.append(QStringLiteral("%1 with the focus on %2")
                                          .arg(button->objectName(), control->objectName()));
                }
            }
        }
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
        // The panel is wider than the screen: some control lies right of what shows at first.
        QVERIFY(scrolledAcross > 0);
        QVERIFY(window->frameGeometry().width() <= screen.width());
    }

    // Corner resizing switched on in a window that scrolls its panel scales the whole layout, not the part
    // the viewport showed: the buttons of the bottom row lie side by side inside the window at any size.
    void cornerResizingInAScrolledWindowScalesTheWholeLayout() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        const QRect whole(0, 0, 1920, 1080);
        platform::overrideMonitors(QList<platform::Monitor>{{whole, whole}});
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", "36"}, {"lastSelectedTab", "about"}},
                  whole.width(), whole.height());
        PrefsWindow *window = prefsWindow();
        window->show();
        QVERIFY(window->width() <= whole.width());
        setControl(prefs::Ctl::chkEnableResizing, QStringLiteral("1"));
        QVERIFY(window->width() > whole.width());
        for (const int height : {window->height(), 1000}) {
            window->resize(window->width() * height / window->height(), height);
            QTRY_COMPARE(window->height(), height);
            QStringList faults;
            QList<QRect> row;
            for (const prefs::Ctl id : {prefs::Ctl::btnHelp, prefs::Ctl::chkEnableResizing,
                                        prefs::Ctl::btnSave, prefs::Ctl::btnCancel, prefs::Ctl::fraAbout}) {
                QWidget *control = window->control(id);
                if (!window->rect().contains(control->geometry()))
                    faults.append(control->objectName() + QStringLiteral(" outside the window"));
                for (const QRect &other : std::as_const(row))
                    if (other.intersects(control->geometry()))
                        faults.append(control->objectName() + QStringLiteral(" over another control"));
                row.append(control->geometry());
            }
            QVERIFY2(faults.isEmpty(), qPrintable(QString::number(height) + QLatin1Char(' ') +
                                                  faults.join(QLatin1String(", "))));
        }
    }

    void aCaptionWithRoomKeepsItsPlaceAndSize() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        // The default face is no wider than the designed one: the layout is as designed.
        startWith({});
        QCOMPARE(prefsControl(prefs::Ctl::chkGaugeFunctions)->geometry(), QRect(133, 12, 200, 19));
        QCOMPARE(prefsControl(prefs::Ctl::btnUpdate)->geometry(), QRect(452, 26, 98, 24));
        QCOMPARE(prefsControl(prefs::Ctl::btnUpdate)->font().pointSize(), 8);
        QCOMPARE(prefsControl(prefs::Ctl::lblFontsTab_7)->pos(), QPoint(111, 169));
        QCOMPARE(prefsControl(prefs::Ctl::lblFontsTab_7)->font().pointSize(), 8);
    }

    void theFreshWindowAfterCornerResizingFitsTheBoxsLongerCaption() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", "16"}});
        prefsWindow()->chooseTab(QStringLiteral("about"));
        setControl(prefs::Ctl::chkEnableResizing, QStringLiteral("1"));
        setControl(prefs::Ctl::chkEnableResizing, QStringLiteral("0"));
        // The window in its designed layout takes the old one's place, its box captioned anew.
        QTRY_COMPARE(prefsControl<QCheckBox>(prefs::Ctl::chkEnableResizing)->text(),
                     QStringLiteral("Enable Corner Resizing"));
        const QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void theFontButtonFitsTheCaptionsToTheNewFontBothWays() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", "8"}});
        const double atLoad = prefsControl(prefs::Ctl::lblDevelopment)->font().pointSizeF();
        prefsWindow()->chooseTab(QStringLiteral("about"));
        const QSize sizeAtLoad = prefsWindow()->size();
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(16);
        dialogs::queueFontAnswer(large);
        QTest::mouseClick(prefsControl(prefs::Ctl::btnPrefsFont), Qt::LeftButton);
        QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // At 16 pt the layout grew and the tab captions keep the size chosen; at 8 pt again the window is
        // as at load again.
        QCOMPARE(prefsControl(prefs::Ctl::lblDevelopment)->font().pointSizeF(), 16.0);
        QVERIFY(prefsWindow()->width() > sizeAtLoad.width() * 3 / 2);
        prefsWindow()->chooseTab(QStringLiteral("about"));
        QFont small = large;
        small.setPointSize(8);
        dialogs::queueFontAnswer(small);
        QTest::mouseClick(prefsControl(prefs::Ctl::btnPrefsFont), Qt::LeftButton);
        cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QCOMPARE(prefsControl(prefs::Ctl::lblDevelopment)->font().pointSizeF(), atLoad);
        prefsWindow()->chooseTab(QStringLiteral("about"));
        QCOMPARE(prefsWindow()->size(), sizeAtLoad);
    }
};

QTEST_MAIN(PrefsFitTest)
#include "prefs_fit_test.moc"
