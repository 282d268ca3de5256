/*
 * Builds the one-page help window and opens the compiled help file. HelpForm is a fixed-size
 * dialog covered by a picture loaded from the program's resources; instance() makes it on first
 * request and keeps it in the shared objects(). showHelp() centres it using the screen
 * measurements in the globals. The picture lets mouse presses through, so any press reaches
 * mousePressEvent and hides the window. openHelpFileFrom opens Help.chm under a folder, or its
 * HTML index in the browser where nothing opens compiled help.
 */
#include "menu/help_form.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/error_report.h"
#include "app/globals.h"
#include "app/program_folder.h"
#include "app/settings_file.h"
#include "menu/sounds.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "platform/shell.h"

namespace veyra {
namespace {

// The picture is stretched to the whole client rectangle, so these are also the drawn size of the
// image.
constexpr int kHelpWidth = 681;
constexpr int kHelpHeight = 520;

class HelpPicture : public QWidget {
public:
    explicit HelpPicture(QWidget *parent) : QWidget(parent) {
        m_picture.load(programFile(QStringLiteral("resources/images/help.png")));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        // If the image failed to load, the window is filled with its background colour instead of
        // painting nothing.
        if (m_picture.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

}  // namespace

HelpForm::HelpForm() : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Veyra One-Page Help"));
    // Closing this window never ends the program, even when it is the last visible one.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kHelpWidth, kHelpHeight);
    auto *picHelp = new HelpPicture(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(0, 0, kHelpWidth, kHelpHeight);
    // Presses pass through the picture to HelpForm::mousePressEvent, which is what makes a click
    // anywhere close the window.
    picHelp->setAttribute(Qt::WA_TransparentForMouseEvents);
}

HelpForm &HelpForm::instance() {
    // Stored in objects() so that unload() can find and remove the same window.
    if (!objects().helpForm) objects().helpForm = new HelpForm();
    return *objects().helpForm;
}

void HelpForm::unload() {
    if (HelpForm *form = objects().helpForm) {
        // The pointer is cleared before deletion, so an instance() call afterwards builds a new
        // window rather than returning one that is pending deletion.
        objects().helpForm = nullptr;
        form->hide();
        form->deleteLater();
    }
}

void HelpForm::showHelp() {
    trappedVoid("mnuHelpSplash_Click", menuFormHolder, [this] {
        playSound(QStringLiteral("till.wav"));
        const Globals &globals = g();
        // A measure of zero or less falls back to 15 twips per pixel, which also keeps the
        // divisions below from dividing by zero.
        const int twipsX = globals.twipsPerPixelX > 0 ? globals.twipsPerPixelX : 15;
        const int twipsY = globals.twipsPerPixelY > 0 ? globals.twipsPerPixelY : 15;
        // The window is placed by its outer edge, so it is centred by its outer size, frame included
        // (known once the window exists; until the window system has framed it, the inner size).
        if (!windowHandle()) create();
        const QSize outer = frameGeometry().size();
        const int topTwips = globals.screenHeightTwips / 2 - outer.height() * twipsY / 2;
        const int leftTwips = globals.screenWidthTwips / 2 - outer.width() * twipsX / 2;
        // Twips are turned back into pixels. Example: a 28800-twip screen width at 15 twips per
        // pixel and an outer width of 681 give 14400 - 5107 = 9293 twips, which is pixel 619, the
        // same as (1920 - 681) / 2.
        move(leftTwips / twipsX, topTwips / twipsY);
        show();
        // A window left minimized from an earlier showing is restored after show(), otherwise it
        // would stay minimized.
        if (isMinimized()) setWindowState(Qt::WindowNoState);
    });
}

void HelpForm::picHelp_Click() {
    trappedVoid("picHelp_Click", helpFormHolder, [this] {
        hide();
        playSound(QStringLiteral("ting.wav"));
    });
}

void HelpForm::mousePressEvent(QMouseEvent *event) {
    // Accepted here so the press is not passed on to a parent.
    event->accept();
    picHelp_Click();
}

void openHelpFile() {
    openHelpFileFrom(programFolder());
}

void openHelpFileFrom(const QString &folder) {
    trappedVoid("mnuHelpHTM_Click", menuFormHolder, [&folder] {
        const QString helpFile = folder + QStringLiteral("/help/Help.chm");
        // A missing Help.chm stops everything: the HTML pages are not tried, only a warning is
        // shown.
        if (!fFExists(helpFile)) {
            dialogs::messageBox(
                QStringLiteral("The help file Help.chm is missing from the help folder of the "
                               "widget, so there is no help to open."),
                dialogs::Buttons::Ok, dialogs::Icon::Warning);
            return;
        }
        // Where nothing opens compiled help, the same pages open in the browser.
        const QString htmlIndex = folder + QStringLiteral("/help/html/index.html");
        // The browser is used only when no viewer exists and the HTML index is present; otherwise
        // the .chm is handed to the shell.
        if (!platform::canOpenCompiledHelp() && fFExists(htmlIndex))
            platform::shell().open(htmlIndex, folder);
        else
            platform::shell().open(helpFile, folder);
    });
}

}  // namespace veyra
