// The control table against the window built from it: every row finds its widget, of the class its
// kind makes, in the container the row names, under its object name, and every row's plain tooltip is on
// its widget.
#include "prefs/prefs_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <optional>

#include "prefs/prefs_support.h"
#include "support/program_fixture.h"
#include "support/recording_stand_ins.h"

using namespace veyra;
using namespace veyra::test;
using prefs::Kind;

namespace {

// Whether the widget is of the class the builder makes for a control of this kind.
bool madeForKind(const QWidget *widget, Kind kind) {
    switch (kind) {
        case Kind::TabFrame:
        case Kind::InnerFrame:
        case Kind::Frame:
            return qstrcmp(widget->metaObject()->className(), "QFrame") == 0;
        case Kind::Panel:
            return qobject_cast<const QGroupBox *>(widget);
        case Kind::TabLabel:
        case Kind::TabPicture:
        case Kind::TabPictureDown:
        case Kind::Label:
        case Kind::LinkLabel:
            return qobject_cast<const QLabel *>(widget);
        case Kind::CheckBox:
            return qobject_cast<const QCheckBox *>(widget);
        case Kind::List:
            return qobject_cast<const QComboBox *>(widget);
        case Kind::TextBox:
        case Kind::ReadOnlyBox: {
            const auto *box = qobject_cast<const QLineEdit *>(widget);
            return box && box->isReadOnly() == (kind == Kind::ReadOnlyBox);
        }
        case Kind::Slider:
            return qobject_cast<const QSlider *>(widget);
        case Kind::Button:
            return qobject_cast<const QPushButton *>(widget);
        case Kind::TextArea:
            return qobject_cast<const QPlainTextEdit *>(widget);
    }
    return false;
}

QString shortened(const char *caption) {
    const QString text = QString::fromUtf8(caption);
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

}  // namespace

class PrefsControlsTest : public QObject {
    Q_OBJECT

    std::optional<ScratchConfig> m_config;
    RecordingDesktop m_desktop;

    QWidget *container(const prefs::Control &row) {
        return row.parent ? prefsWindow()->control(*row.parent) : prefsWindow();
    }
    static const char *containerName(const prefs::Control &row) {
        return row.parent ? prefs::row(*row.parent).name : "the window";
    }

private Q_SLOTS:
    // One window, shown as the user opens it, serves every row: the rows only look at it.
    void initTestCase() {
        muteHeadlessRaiseWarnings();
        QVERIFY(m_config.emplace(QStringLiteral("config")).isValid());
        startWith({{"enableTooltips", "1"}});
        openPrefs();
        QVERIFY(prefsWindow());
        QVERIFY(prefsWindow()->isVisible());
    }
    void cleanupTestCase() {
        endRun();
        m_config.reset();
    }

    void everyRowFindsItsControl_data() {
        QTest::addColumn<int>("index");
        int index = 0;
        for (const prefs::Control &row : prefs::controls()) {
            if (row.id)
                QTest::addRow("%s is a control of its kind in %s", row.name, containerName(row)) << index;
            else
                QTest::addRow("the label \"%s\" is in %s", qPrintable(shortened(row.caption)),
                              containerName(row))
                    << index;
            ++index;
        }
    }
    void everyRowFindsItsControl() {
        QFETCH(int, index);
        const prefs::Control &row = prefs::controls()[static_cast<std::size_t>(index)];
        QWidget *parent = container(row);
        QVERIFY(parent);
        if (!row.id) {
            // A label nothing refers to is found by its caption among its container's own children.
            const QString caption =
                QString::fromUtf8(row.caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
            const QList<QLabel *> labels =
                parent->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
                return label->objectName().isEmpty() && label->text() == caption;
            }));
            return;
        }
        // The object name finds exactly the control the enum finds.
        const QList<QWidget *> named = prefsWindow()->findChildren<QWidget *>(QLatin1String(row.name));
        QCOMPARE(named.size(), 1);
        QWidget *widget = named.first();
        QCOMPARE(prefsWindow()->control(*row.id), widget);
        QVERIFY2(madeForKind(widget, row.kind), widget->metaObject()->className());
        QCOMPARE(widget->parentWidget(), parent);
    }

    void everyPlainTooltipShowsOnItsControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        for (const prefs::Control &row : prefs::controls())
            if (row.tooltip)
                QTest::addRow("%s carries its tooltip", row.name)
                    << QString::fromLatin1(row.name) << QString::fromUtf8(row.tooltip);
    }
    void everyPlainTooltipShowsOnItsControl() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Found as a tool that inspects the window finds it: by its object name.
        QWidget *widget = prefsWindow()->findChild<QWidget *>(name);
        QVERIFY2(widget, "no control has this name");
        QCOMPARE(widget->toolTip(), text);
    }
};

QTEST_MAIN(PrefsControlsTest)
#include "prefs_controls_test.moc"
