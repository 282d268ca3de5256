// Captions shown whole in the fonts the Font button offers: a wider face or a larger size neither cuts a
// caption nor runs it under the control beside it, and the table's layout stays where the text fits.
#include <QFontDatabase>
#include <QGroupBox>
#include <QTest>
#include <QTextLayout>

#include "platform/dialogs.h"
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
        if (other->geometry().intersects(shown)) return QStringLiteral("runs under ") + other->objectName();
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

    void aCaptionWithRoomKeepsItsPlaceAndSize() {
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            QSKIP("DejaVu Sans is not installed");
        startWith({{"prefsFont", "DejaVu Sans"}, {"prefsFontSize", "8"}});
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
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(16);
        dialogs::queueFontAnswer(large);
        QTest::mouseClick(prefsControl(prefs::Ctl::btnPrefsFont), Qt::LeftButton);
        QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // The tab captions had to give way at 16 pt; at 8 pt again they are drawn as at load again.
        QVERIFY(prefsControl(prefs::Ctl::lblDevelopment)->font().pointSizeF() < 16);
        QFont small = large;
        small.setPointSize(8);
        dialogs::queueFontAnswer(small);
        QTest::mouseClick(prefsControl(prefs::Ctl::btnPrefsFont), Qt::LeftButton);
        cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QCOMPARE(prefsControl(prefs::Ctl::lblDevelopment)->font().pointSizeF(), atLoad);
    }
};

QTEST_MAIN(PrefsFitTest)
#include "prefs_fit_test.moc"
