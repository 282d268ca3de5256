#pragma once
// What the preferences window does besides editing settings: choosing a file, creating a chosen file
// that does not exist, the About panel's version and text.
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace veyra {

// The folder of the tab pictures.
QString prefsImageFolder();
// "<program folder>/resources/txt/about.txt".
QString aboutTextFile();

// The part of a path before its last separator, "" when it has none.
QString directoryOf(const QString &path);
// The folder the chooser opens in for a box holding `start`: none for an empty box, the file's folder,
// the folder itself, or else the program's folder.
QString chooserStartFolder(const QString &start);
// Shows the open-file chooser; the chosen path, or "" when cancelled.
QString selectFileTarget(const QString &start);
// For a chosen path with no file: asks, and on Yes creates the file empty (or says why it cannot).
void offerToCreateFile(const QString &path);

void showVersion(QLabel *major, QLabel *minor, QLabel *revision);
// Puts a text file into the box (after its text with append); nothing when the file is missing.
void loadFileIntoTextBox(QPlainTextEdit *box, const QString &path, bool append);

}  // namespace veyra
