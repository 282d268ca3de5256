#pragma once
// The program's font dialog. It offers what the program keeps of a font, and nothing it would then
// drop: a face, upright or italic, and a whole size, with a sample of the three. It opens on exactly
// the font it is given, so confirming it untouched hands that font back.
#include <QDialog>
#include <QFont>
#include <QStringList>

class QLabel;
class QListWidget;
class QSpinBox;

namespace veyra::dialogs {

class FontDialog : public QDialog {
public:
    explicit FontDialog(const QFont &initial, QWidget *parent = nullptr);

    // The face, the style and the size chosen; the weight is always the regular one.
    QFont selectedFont() const;

    // What the dialog shows, for those who look at it without a screen.
    QStringList offeredStyles() const;
    QString chosenFace() const;
    QString chosenStyle() const;
    int chosenSize() const;
    QString sampleText() const;
    QFont sampleFont() const;

    // The sizes a user may choose.
    static constexpr int kSmallestSize = 1;
    static constexpr int kLargestSize = 1638;

private:
    void showSample();

    QListWidget *m_faces = nullptr;
    QListWidget *m_styles = nullptr;
    QSpinBox *m_size = nullptr;
    QLabel *m_sample = nullptr;
};

}  // namespace veyra::dialogs
