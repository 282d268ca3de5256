#pragma once
// Every message box and confirmation of the program goes through here, so that tests can answer
// them without a modal loop: queue the next answer, read back what was shown.
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

class QWidget;
#include <QStringList>

namespace veyra::dialogs {

class FontDialog;

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Yes, No };

// Shows a modal message box, or takes the queued answer when one is waiting.
Answer messageBox(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  const QString &title = QString());

// Shows the modal font dialog opened on initial, or takes the queued font answer when one is waiting.
// Nothing when the user cancels.
std::optional<QFont> chooseFont(const QFont &initial, QWidget *parent = nullptr);

// The font dialog chooseFont shows, not yet shown (platform/font_dialog.h).
FontDialog *newFontDialog(const QFont &initial, QWidget *parent = nullptr);

// Sends the program's failure messages to message boxes of this layer (start-up does this first).
void showErrorsAsMessageBoxes();

// The title every box of the program carries unless it names its own.
QString programTitle();

struct ShownBox {
    QString text;
    QString title;
    Buttons buttons;
    Icon icon;
};

// Test hooks. With answers queued, boxes take them in order and never block. In non-interactive mode
// a box with nothing queued answers Ok / No at once.
void queueAnswer(Answer answer);
// The font the next font dialog hands back; std::nullopt answers Cancel.
void queueFontAnswer(const std::optional<QFont> &answer);
// The next font dialog is confirmed as it opened, untouched: it hands back what the real dialog
// preselects for the font it is opened on.
void queueFontDialogConfirmedAsOpened();
// The fonts the font dialogs were opened on, in order.
const QList<QFont> &shownFontDialogs();
void setNonInteractive(bool on);
const QList<ShownBox> &shownBoxes();
void clearShownBoxes();

// An open-file chooser. The name typed need not exist. Returns the chosen path, or "" when cancelled.
struct FileChooser {
    QString title;
    QString startFolder;  // "" leaves the folder to the chooser
    QStringList filters;
    QString selectedFilter;
};
QString chooseFile(const FileChooser &chooser);

// Test hooks, as for the boxes: a queued choice ("" cancels) is taken instead of showing the chooser;
// with nothing queued in non-interactive mode the chooser is cancelled.
void queueFileChoice(const QString &path);
const QList<FileChooser> &shownFileChoosers();

}  // namespace veyra::dialogs
