#include "prefs/readable_length.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolTip>
#include <QValidator>

#include "settings/settings_file.h"

namespace veyra::prefs {
namespace {

// Remembers how long the last refused text was, for the message.
class ReadableLength : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        if (readsBackWhole(input)) return Acceptable;
        m_refusedLength = input.size();
        return Invalid;
    }
    qsizetype refusedLength() const { return m_refusedLength; }

private:
    mutable qsizetype m_refusedLength = 0;
};

}  // namespace

bool readsBackWhole(const QString &value) {
    // A read cuts what is longer than this many places (and never keeps half of an emoji): shorter
    // values come back as they were written.
    return value.size() <= kSettingValueMaxChars;
}

QString refusedEditMessage(qsizetype refusedLength) {
    return QStringLiteral(
               "Not taken: the settings keep at most %1 characters in this box, and the text "
               "would have had %2. An emoji and some rare characters count as two.")
        .arg(kSettingValueMaxChars)
        .arg(refusedLength);
}

void limitToReadableLength(QLineEdit *box) {
    auto *limit = new ReadableLength(box);
    box->setValidator(limit);
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, limit] {
        QApplication::beep();
        // Under the box, where the eyes are, for as long as a balloon stays.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                           refusedEditMessage(limit->refusedLength()), box, QRect(), 7500);
    });
}

}  // namespace veyra::prefs
