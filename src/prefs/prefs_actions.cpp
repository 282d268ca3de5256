/*
 * Finds the tab pictures' folder and the About text below the program folder, picks the folder the
 * file chooser opens in, offers to create a chosen file that is missing, and fills the About
 * panel's version labels and text box. selectFileTarget takes its start folder from
 * chooserStartFolder, which uses directoryOf for a file path, and swallows any exception from that
 * step so the chooser still opens. Loading a text file runs through trappedVoid with
 * procedures::Module1::LoadFileToTB, and a file that exists but cannot be opened throws
 * ProgramError inside it.
 */
#include "prefs/prefs_actions.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/error_report.h"
#include "core/version.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "settings/settings_file.h"

namespace veyra {

QString prefsImageFolder() {
    return programFile(QStringLiteral("resources/images"));
}

QString aboutTextFile() {
    return programFile(QStringLiteral("resources/txt/about.txt"));
}

QString directoryOf(const QString &path) {
    // Both separators count and the later wins: for "C:\a/b.txt" the backslash is at 2 and the
    // slash at 4, so the result is "C:\a"; with neither, both searches give -1 and the result is
    // empty.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : path.left(slash);
}

QString chooserStartFolder(const QString &start) {
    // An empty start gives no folder at all rather than the program's folder.
    if (start.isEmpty()) return QString();
    if (fileExists(start)) return directoryOf(start);
    if (folderExists(start)) return start;
    // A path that is neither an existing file nor an existing folder, such as a mistyped one,
    // falls back to the program folder.
    return programFolder();
}

QString selectFileTarget(const QString &start) {
    QString folder;
    // A failing step is skipped without a message and the chooser still opens.
    try {
        folder = chooserStartFolder(start);
    } catch (...) {
    }
    dialogs::FileChooser chooser{QStringLiteral("Select a File Target"),
                                 folder,
                                 {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")},
                                 QStringLiteral("All Files (*)")};
    return dialogs::chooseFile(chooser);
}

void offerToCreateFile(const QString &path) {
    if (fileExists(path)) return;
    const QString question =
        QStringLiteral("The file doesn't currently exist, do you want me to create the chosen file, ") +
        QStringLiteral("   -  are you sure?");
    // Any answer but Yes leaves the path without a file.
    if (dialogs::messageBox(question, dialogs::Buttons::YesNo) != dialogs::Answer::Yes) return;
    // Opening for writing creates the file empty, and the QFile closes it when it leaves scope.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        dialogs::messageBox(QStringLiteral("The file %1 could not be created: %2.")
                                .arg(QDir::toNativeSeparators(path), file.errorString()),
                            dialogs::Buttons::Ok, dialogs::Icon::Warning);
}

void showVersion(QLabel *major, QLabel *minor, QLabel *revision) {
    major->setText(QString::number(version::major));
    minor->setText(QString::number(version::minor));
    revision->setText(QString::number(version::revision));
}

void loadFileIntoTextBox(QPlainTextEdit *box, const QString &path, bool append) {
    trappedVoid(procedures::Module1::LoadFileToTB, [&] {
        // A missing file leaves the box as it was, even when append is false.
        if (!fileExists(path)) return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw ProgramError(errors::kFileNotFound, QStringLiteral("File not found"));
        QString text = QString::fromLocal8Bit(file.readAll());
        // A NUL would end the text in most viewers; it shows as a blank instead.
        text.replace(QChar(u'\0'), QChar(u' '));
        // With append, the file's text follows the box's existing text directly, with no separator
        // added between them.
        box->setPlainText(append ? box->toPlainText() + text : text);
    });
}

}  // namespace veyra
