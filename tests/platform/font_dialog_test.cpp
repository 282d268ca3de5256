// The font dialog: it opens on exactly the font it is given, offers only what the program keeps of a
// font, draws its sample, and hands back what is chosen in it.
#include "platform/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "platform/dialogs.h"

using namespace veyra::dialogs;

namespace {

QFont fontOf(const QString &family, int size, bool italic) {
    QFont font(family);
    font.setPointSize(size);
    font.setItalic(italic);
    return font;
}

bool installed(const QString &family) {
    return QFontInfo(QFont(family)).family() == family;
}

// More than one colour: something is drawn on the sample's background.
bool drawsSomething(QWidget *widget) {
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

}  // namespace

class FontDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearShownBoxes(); }

    // Faces with an oblique but no italic style, and with more than the two styles kept.
    void theDialogOpensOnExactlyTheFontItIsGiven_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("italic");
        QTest::newRow("DejaVu Sans upright at 8 opens upright at 8") << "DejaVu Sans" << 8 << false;
        QTest::newRow("DejaVu Sans italic at 12 opens italic at 12") << "DejaVu Sans" << 12 << true;
        QTest::newRow("DejaVu Serif upright at 10 opens upright at 10") << "DejaVu Serif" << 10 << false;
        QTest::newRow("DejaVu Serif italic at 9 opens italic at 9") << "DejaVu Serif" << 9 << true;
        QTest::newRow("DejaVu Sans Mono upright at 96 opens at 96") << "DejaVu Sans Mono" << 96 << false;
        QTest::newRow("Liberation Serif upright at 11 opens upright at 11")
            << "Liberation Serif" << 11 << false;
    }
    void theDialogOpensOnExactlyTheFontItIsGiven() {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, italic);
        if (!installed(family)) QSKIP("the face is not installed here");
        const std::unique_ptr<FontDialog> dialog(newFontDialog(fontOf(family, size, italic)));
        QCOMPARE(dialog->chosenFace(), family);
        QCOMPARE(dialog->chosenStyle(), italic ? QStringLiteral("Italic") : QStringLiteral("Regular"));
        QCOMPARE(dialog->chosenSize(), size);
        // Confirmed untouched, it hands back what it was opened on.
        const QFont chosen = dialog->selectedFont();
        QCOMPARE(QFontInfo(chosen).family(), family);
        QCOMPARE(chosen.pointSize(), size);
        QCOMPARE(chosen.italic(), italic);
        QCOMPARE(chosen.weight(), QFont::Normal);
        QVERIFY(!chosen.underline());
        // The sample shows that font.
        QCOMPARE(QFontInfo(dialog->sampleFont()).family(), family);
        QCOMPARE(dialog->sampleFont().italic(), italic);
        QVERIFY(!dialog->sampleText().trimmed().isEmpty());
    }

    void aFaceThatIsNotInstalledOpensOnTheFaceDrawnInItsPlace() {
        const QFont missing = fontOf(QStringLiteral("No Such Face Anywhere"), 10, false);
        const std::unique_ptr<FontDialog> dialog(newFontDialog(missing));
        QCOMPARE(dialog->chosenFace(), QFontInfo(missing).family());
        QCOMPARE(QFontInfo(dialog->selectedFont()).family(), QFontInfo(missing).family());
        QCOMPARE(dialog->chosenSize(), 10);
    }

    // Bold, the other weights, underline and strike-out would be dropped when stored: none is offered.
    void theDialogOffersOnlyRegularAndItalic() {
        const std::unique_ptr<FontDialog> dialog(
            newFontDialog(fontOf(QStringLiteral("DejaVu Sans"), 8, false)));
        QCOMPARE(dialog->offeredStyles(), (QStringList{QStringLiteral("Regular"), QStringLiteral("Italic")}));
        QVERIFY(dialog->findChildren<QCheckBox *>().isEmpty());
        auto *sizes = dialog->findChild<QSpinBox *>();
        QVERIFY(sizes);
        QCOMPARE(sizes->minimum(), 1);
        QCOMPARE(sizes->maximum(), 1638);
    }

    void theSampleIsDrawnAndFollowsTheChoice() {
        const QString family = QFontInfo(QApplication::font()).family();
        const std::unique_ptr<FontDialog> dialog(newFontDialog(fontOf(family, 10, false)));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QLabel *sample = nullptr;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->accessibleName() == QLatin1String("Sample")) sample = label;
        QVERIFY(sample);
        QVERIFY(sample->isVisible());
        QVERIFY(sample->height() >= QFontMetrics(sample->font()).height());
        QVERIFY(drawsSomething(sample));

        // Chosen by keyboard: the style list, then the size.
        QListWidget *styles = nullptr;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text() == QLatin1String("Font st&yle:"))
                styles = qobject_cast<QListWidget *>(label->buddy());
        QVERIFY(styles);
        styles->setFocus();
        QTest::keyClick(styles, Qt::Key_Down);
        QCOMPARE(dialog->chosenStyle(), QStringLiteral("Italic"));
        QVERIFY(sample->font().italic());
        auto *size = dialog->findChild<QSpinBox *>();
        size->setValue(14);
        QCOMPARE(sample->font().pointSize(), 14);
        const QFont chosen = dialog->selectedFont();
        QVERIFY(chosen.italic());
        QCOMPARE(chosen.pointSize(), 14);
        dialog->hide();
    }

    // The test hook goes through the real dialog: what a user gets by pressing OK at once.
    void aDialogConfirmedAsOpenedHandsBackItsFont() {
        if (!installed(QStringLiteral("DejaVu Sans"))) QSKIP("DejaVu Sans is not installed here");
        queueFontDialogConfirmedAsOpened();
        const std::optional<QFont> chosen = chooseFont(fontOf(QStringLiteral("DejaVu Sans"), 8, false));
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(!chosen->italic());
        QCOMPARE(chosen->pointSize(), 8);
        QCOMPARE(shownFontDialogs().size(), 1);
    }
};

QTEST_MAIN(FontDialogTest)
#include "font_dialog_test.moc"
