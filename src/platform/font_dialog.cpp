/*
 * Builds a small font chooser that offers a face, a Regular/Italic style and a point size,
 * preselected from the initial font. Any change to one of the three redraws the sample through
 * showSample, which reuses selectedFont. selectedFont always gives normal weight, so bold in the
 * initial font is not kept.
 */
#include "platform/font_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace veyra::dialogs {
namespace {

const QString kRegular = QStringLiteral("Regular");
const QString kItalic = QStringLiteral("Italic");
// A sample larger than this would push the buttons off the screen; it still shows the face and style.
constexpr int kLargestSampleSize = 48;
// Used when neither the font's point size nor the drawn font's size gives a positive value.
constexpr int kDefaultSize = 8;

// The face the font system really draws for font: a name that is not installed gives its substitute.
QString drawnFamily(const QFont &font) {
    return QFontInfo(font).family();
}

QListWidget *newList(const QString &accessibleName, QWidget *parent) {
    auto *list = new QListWidget(parent);
    list->setAccessibleName(accessibleName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

}  // namespace

FontDialog::FontDialog(const QFont &initial, QWidget *parent) : QDialog(parent) {
    m_faces = newList(QStringLiteral("Font"), this);
    QStringList faces;
    // Families that the font database marks private are left out of the list.
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) faces.append(family);
    m_faces->addItems(faces);

    m_styles = newList(QStringLiteral("Font style"), this);
    m_styles->addItems({kRegular, kItalic});

    m_size = new QSpinBox(this);
    m_size->setAccessibleName(QStringLiteral("Size"));
    m_size->setRange(kSmallestSize, kLargestSize);

    auto *faceLabel = new QLabel(QStringLiteral("&Font:"), this);
    faceLabel->setBuddy(m_faces);
    auto *styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
    styleLabel->setBuddy(m_styles);
    auto *sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    sizeLabel->setBuddy(m_size);

    auto *sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setAccessibleName(QStringLiteral("Sample"));
    // Room for the tallest sample is reserved up front, measured with the initial font at the
    // largest sample size.
    QFont tallest = initial;
    tallest.setPointSize(kLargestSampleSize);
    m_sample->setMinimumHeight(QFontMetrics(tallest).height());
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(m_faces, 1, 0);
    grid->addWidget(m_styles, 1, 1);
    grid->addWidget(m_size, 1, 2, Qt::AlignTop);
    grid->addWidget(sampleBox, 2, 0, 1, 3);
    grid->addWidget(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);

    // Exactly what it was opened on: the face drawn for it, its style and its size.
    const QString family = drawnFamily(initial);
    // MatchFixedString compares without regard to case. A drawn face missing from the list is
    // inserted first so that it can still be selected.
    QList<QListWidgetItem *> found = m_faces->findItems(family, Qt::MatchFixedString);
    if (found.isEmpty()) {
        m_faces->insertItem(0, family);
        found = m_faces->findItems(family, Qt::MatchFixedString);
    }
    m_faces->setCurrentItem(found.constFirst());
    m_faces->scrollToItem(found.constFirst(), QAbstractItemView::PositionAtCenter);
    m_styles->setCurrentRow(initial.italic() ? 1 : 0);
    // A font sized in pixels has pointSize -1, so its size comes from the drawn font: 15.6 points
    // rounds to 16, and 0 falls back to kDefaultSize. The spin box clamps any value outside its
    // range.
    const int size = initial.pointSize() > 0 ? initial.pointSize() : qRound(QFontInfo(initial).pointSizeF());
    m_size->setValue(size > 0 ? size : kDefaultSize);

    // Connected only after the initial selection, so setting it up does not redraw; the single
    // showSample call below draws the first sample.
    connect(m_faces, &QListWidget::currentRowChanged, this, [this] { showSample(); });
    connect(m_styles, &QListWidget::currentRowChanged, this, [this] { showSample(); });
    connect(m_size, &QSpinBox::valueChanged, this, [this] { showSample(); });
    showSample();
    m_faces->setFocus();
}

QFont FontDialog::selectedFont() const {
    QFont font(chosenFace());
    font.setPointSize(chosenSize());
    font.setWeight(QFont::Normal);
    // The style is matched by its text, so only the "Italic" row turns italic on.
    font.setItalic(chosenStyle() == kItalic);
    return font;
}

QStringList FontDialog::offeredStyles() const {
    QStringList styles;
    // Lists the style rows in their order: Regular, then Italic.
    for (int i = 0; i < m_styles->count(); ++i) styles.append(m_styles->item(i)->text());
    return styles;
}

QString FontDialog::chosenFace() const {
    return m_faces->currentItem() ? m_faces->currentItem()->text() : QString();
}

QString FontDialog::chosenStyle() const {
    // When no style row is current, the style reads as Regular.
    return m_styles->currentItem() ? m_styles->currentItem()->text() : kRegular;
}

int FontDialog::chosenSize() const {
    return m_size->value();
}

QString FontDialog::sampleText() const {
    return m_sample->text();
}

QFont FontDialog::sampleFont() const {
    return m_sample->font();
}

void FontDialog::showSample() {
    QFont font = selectedFont();
    // Only the sample is capped: a chosen size above 48 draws the sample at 48, while selectedFont
    // still returns the chosen size.
    font.setPointSize(qMin(font.pointSize(), kLargestSampleSize));
    m_sample->setFont(font);
}

}  // namespace veyra::dialogs
