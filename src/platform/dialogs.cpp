/*
 * Routes every message box, font dialog and file chooser through one shared state. Each call first
 * records what it would show. It then takes a queued answer if one is waiting. Otherwise it gives
 * a fixed answer when non-interactive mode is on or no QApplication exists. Only after that does
 * it open the real modal dialog. Tests fill the queues and read the records back, and
 * clearShownBoxes empties every queue and record at once.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>
#include <memory>

#include "core/error_report.h"
#include "platform/font_dialog.h"

namespace veyra::dialogs {
namespace {

// A queued font answer: a font, a cancel (no font), or the dialog confirmed as it opened.
struct FontAnswer {
    bool asOpened = false;
    std::optional<QFont> font;
};

// One instance serves the whole process through state(). The queues are taken from the front, and
// the shown lists only grow until clearShownBoxes.
struct DialogState {
    QQueue<Answer> queued;
    QList<ShownBox> shown;
    QQueue<FontAnswer> queuedFonts;
    QList<QFont> shownFonts;
    QQueue<QString> queuedFiles;
    QList<FileChooser> shownChoosers;
    bool nonInteractive = false;
};

DialogState &state() {
    static DialogState s;
    return s;
}

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    // Icon::None, and any value outside the enum, gives no icon.
    return QMessageBox::NoIcon;
}

Answer showModal(const ShownBox &box) {
    QMessageBox dialog(toQtIcon(box.icon), box.title, box.text,
                       box.buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int result = dialog.exec();
    // The result is read only for Yes/No: an Ok box answers Ok however it was closed, and a Yes/No
    // box closed any way other than Yes answers No.
    if (box.buttons == Buttons::Ok) return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

}  // namespace

QString programTitle() {
    return QStringLiteral("Veyra");
}

Answer messageBox(const QString &text, Buttons buttons, Icon icon, const QString &title) {
    ShownBox box{text, title.isEmpty() ? programTitle() : title, buttons, icon};
    // Recorded even when a queued answer is taken, so tests see every box that was asked for.
    state().shown.append(box);
    // A queued answer is returned as it is, even one that does not fit the buttons, such as Yes
    // for an Ok box.
    if (!state().queued.isEmpty()) return state().queued.dequeue();
    // Without a usable GUI, a Yes/No box answers No, so a question never goes ahead unseen.
    if (state().nonInteractive || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    return showModal(box);
}

std::optional<QFont> chooseFont(const QFont &initial, QWidget *parent) {
    state().shownFonts.append(initial);
    if (!state().queuedFonts.isEmpty()) {
        const FontAnswer answer = state().queuedFonts.dequeue();
        // An asOpened answer builds the real dialog without showing it and returns what the dialog
        // preselected for the initial font.
        if (!answer.asOpened) return answer.font;
        const std::unique_ptr<FontDialog> dialog(newFontDialog(initial, parent));
        return dialog->selectedFont();
    }
    // With nothing queued and no usable GUI, the font dialog reads as cancelled.
    if (state().nonInteractive || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    const std::unique_ptr<FontDialog> dialog(newFontDialog(initial, parent));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->selectedFont();
}

FontDialog *newFontDialog(const QFont &initial, QWidget *parent) {
    auto *dialog = new FontDialog(initial, parent);
    dialog->setWindowTitle(programTitle());
    return dialog;
}

void showErrorsAsMessageBoxes() {
    // Errors then appear as Ok boxes with no icon, under the program title.
    setErrorPresenter([](const QString &text) { messageBox(text, Buttons::Ok, Icon::None); });
}

void queueAnswer(Answer answer) {
    state().queued.enqueue(answer);
}
void setNonInteractive(bool on) {
    state().nonInteractive = on;
}
void queueFontAnswer(const std::optional<QFont> &answer) {
    state().queuedFonts.enqueue({false, answer});
}
void queueFontDialogConfirmedAsOpened() {
    state().queuedFonts.enqueue({true, std::nullopt});
}
const QList<QFont> &shownFontDialogs() {
    return state().shownFonts;
}
const QList<ShownBox> &shownBoxes() {
    return state().shown;
}
void clearShownBoxes() {
    state().shown.clear();
    state().queued.clear();
    state().shownFonts.clear();
    state().queuedFonts.clear();
    state().queuedFiles.clear();
    state().shownChoosers.clear();
}

QString chooseFile(const FileChooser &chooser) {
    state().shownChoosers.append(chooser);
    if (!state().queuedFiles.isEmpty()) return state().queuedFiles.dequeue();
    if (state().nonInteractive || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QString();
    QFileDialog dialog(nullptr, chooser.title, chooser.startFolder);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(chooser.filters);
    dialog.selectNameFilter(chooser.selectedFilter);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Only the first selected path is returned; a cancel or an empty selection gives "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

void queueFileChoice(const QString &path) {
    state().queuedFiles.enqueue(path);
}
const QList<FileChooser> &shownFileChoosers() {
    return state().shownChoosers;
}

}  // namespace veyra::dialogs
