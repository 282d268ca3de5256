#include "menu/help_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "platform/program_folder.h"
#include "platform/screen_measure.h"
#include "platform/shell.h"
#include "settings/settings_file.h"
#include "settings/sounds.h"

namespace veyra {
namespace {

constexpr int kHelpWidth = 681;
constexpr int kHelpHeight = 520;
constexpr int kCentringIntervalMs = 50;
constexpr int kCentringTicks = 40;
// Checks in a row that find the window framed where it belongs before the checking stops.
constexpr int kCentredTicksToSettle = 4;

class HelpPicture : public QWidget {
public:
    explicit HelpPicture(QWidget *parent) : QWidget(parent) {
        m_picture.load(programFile(QStringLiteral("resources/images/help.png")));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (m_picture.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

}  // namespace

HelpWindow::HelpWindow(const platform::ScreenMeasure &screen)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_screen(screen) {
    setWindowTitle(QStringLiteral("Veyra One-Page Help"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kHelpWidth, kHelpHeight);
    auto *picHelp = new HelpPicture(this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(0, 0, kHelpWidth, kHelpHeight);
    picHelp->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_centring.setInterval(kCentringIntervalMs);
    connect(&m_centring, &QTimer::timeout, this, &HelpWindow::keepCentred);
}

void HelpWindow::showHelp() {
    trappedVoid(procedures::menuForm::mnuHelpSplash_Click, [this] {
        playSound(QStringLiteral("till.wav"));
        if (!windowHandle()) create();
        move(centredPlace());
        show();
        // Until the window manager has framed the window its frame is not known, and a window manager
        // may place a dialog by its own rule (mutter centres the inside, not the frame): the place is
        // checked as the window manager reports it, and set again, for a moment after every opening.
        m_centringTicksLeft = kCentringTicks;
        m_ticksCentred = 0;
        m_centring.start();
        if (isMinimized()) setWindowState(Qt::WindowNoState);
    });
}

QPoint HelpWindow::centredPlace() const {
    const platform::ScreenMeasure &state = m_screen;
    const int twipsX = state.twipsPerPixelX > 0 ? state.twipsPerPixelX : 15;
    const int twipsY = state.twipsPerPixelY > 0 ? state.twipsPerPixelY : 15;
    // The window is placed by its outer edge, so it is centred by its outer size, frame included
    // (known once the window has been framed; until then, the inner size).
    const QSize outer = outerGeometry().size();
    const int topTwips = state.screenHeightTwips / 2 - outer.height() * twipsY / 2;
    const int leftTwips = state.screenWidthTwips / 2 - outer.width() * twipsX / 2;
    return QPoint(leftTwips / twipsX, topTwips / twipsY);
}

QRect HelpWindow::outerGeometry() const {
    // The native window's frame is asked afresh: the widget's copy of it is only updated on some events.
    return windowHandle() ? windowHandle()->frameGeometry() : frameGeometry();
}

void HelpWindow::keepCentred() {
    if (!isVisible() || --m_centringTicksLeft <= 0) {
        m_centring.stop();
        return;
    }
    const QPoint wanted = centredPlace();
    if (outerGeometry().topLeft() != wanted) {
        m_ticksCentred = 0;
        move(wanted);
    } else if (++m_ticksCentred >= kCentredTicksToSettle) {
        m_centring.stop();
    }
}

void HelpWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_centring.stop();
}

void HelpWindow::onPictureClick() {
    trappedVoid(procedures::helpForm::picHelp_Click, [this] {
        hide();
        playSound(QStringLiteral("ting.wav"));
    });
}

void HelpWindow::mousePressEvent(QMouseEvent *event) {
    event->accept();
    onPictureClick();
}

void openHelpFile(const Procedure &where) {
    openHelpFileFrom(programFolder(), where);
}

void openHelpFileFrom(const QString &folder, const Procedure &where) {
    trappedVoid(where, [&folder, where] {
        const QString helpFile = folder + QStringLiteral("/help/Help.chm");
        if (!fileExists(helpFile)) {
            dialogs::messageBox(
                QStringLiteral("The help file Help.chm is missing from the help folder of the "
                               "widget, so there is no help to open."),
                dialogs::Buttons::Ok, dialogs::Icon::Warning);
            return;
        }
        // Where nothing opens compiled help, the same pages open in the browser. Without them there is
        // nothing to choose, so nothing to ask.
        const QString htmlIndex = folder + QStringLiteral("/help/html/index.html");
        if (!fileExists(htmlIndex)) {
            platform::shell().open(helpFile, folder);
            return;
        }
        // Asking the desktop what opens compiled help can take seconds: the help opens once the answer
        // is in (usually already, asked when the menu opened), and the windows go on meanwhile.
        platform::whenCompiledHelpViewerKnown([helpFile, htmlIndex, folder, where](bool viewer) {
            trappedVoid(where, [&] { platform::shell().open(viewer ? helpFile : htmlIndex, folder); });
        });
    });
}

}  // namespace veyra
