#include "prefs/prefs_pages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "core/error_report.h"
#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "platform/screen_measure.h"
#include "platform/web_links.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_actions.h"
#include "prefs/prefs_fit.h"
#include "prefs/prefs_font.h"
#include "prefs/settings_binder.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/widget_state.h"

namespace veyra::prefs {

namespace {

// The largest size, in percent, the planet is drawn at: the size slider's last position.
constexpr int kLargestGaugeSize = static_cast<int>(WidgetState::kMaxZoom * 100 + 0.5);
// The largest size the file may hold, which the slider shows at its end, where the planet stops.
constexpr int kLargestStoredGaugeSize = 220;

QString checkedForm(const QCheckBox *box) {
    return box->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

PrefsPage::PrefsPage(const PageContext &context, const Tab &tab) : m_context(context), m_tab(tab) {}

void PrefsPage::changed(const Control &) {}
void PrefsPage::clicked(const Control &) {}
void PrefsPage::filled(Ctl) {}

// ---- Config ----

ConfigPage::ConfigPage(const PageContext &context, const Tab &tab) : PrefsPage(context, tab) {
    // A size the file may hold but the planet is not drawn at: the slider shows the size the planet
    // has, and the stored value stays until the user moves the slider.
    context.binder.setShownForm(Ctl::sliGaugeSize, [](const QString &stored, bool &exact) {
        const long long position = controlValue(stored);
        const Control &slider = row(Ctl::sliGaugeSize);
        if (position < slider.minimum || position > kLargestStoredGaugeSize || position <= kLargestGaugeSize)
            return stored;
        exact = false;
        return QString::number(kLargestGaugeSize);
    });
}

void ConfigPage::changed(const Control &row) {
    const Ctl id = *row.id;
    // The planet previews these at once: they are set in memory, where the widget state follows them,
    // and Save writes them.
    switch (row.handler) {
        case Handler::ShowTaskbar:
            m_context.binder.storeNow(Key::showTaskbar, checkedForm(control<QCheckBox>(id)));
            break;
        case Handler::BalloonTooltips:
            m_context.binder.storeNow(Key::enableBalloonTooltips, checkedForm(control<QCheckBox>(id)));
            break;
        case Handler::WheelDirection:
            trappedVoid(procedures::cwPlanet::ZoomDirection, [&] {
                m_context.binder.storeNow(Key::wheelEnlargeDirection,
                                          QString::number(control<QComboBox>(id)->currentIndex()));
            });
            break;
        case Handler::GaugeSize:
            trappedVoid(procedures::cwPlanet::Zoom, [&] {
                m_context.binder.storeNow(Key::planetSizePercent,
                                          QString::number(control<QSlider>(id)->value()));
            });
            break;
        default:
            break;
    }
}

// ---- Fonts ----

FontsPage::FontsPage(const PageContext &context, const Tab &tab) : PrefsPage(context, tab) {
    // The window is drawn at the size the stored one gives, which for a size that cannot be drawn is the
    // default: the box shows that one.
    context.binder.setShownForm(Ctl::txtPrefsFontSize, [](const QString &stored, bool &) {
        return QString::number(fontSizeFromSetting(stored));
    });
}

void FontsPage::clicked(const Control &row) {
    if (row.handler != Handler::PrefsFont) return;
    choosePrefsFont(&m_context.window);
    // The layout grows or shrinks back with the new font and the captions fit it; a scaled layout has its
    // own font sizes.
    if (m_context.resizingEnabled()) return;
    m_context.fontChanged(prefsFont(m_context.settings));
}

void FontsPage::filled(Ctl id) {
    // The stored font is put on the window at this point of the fill, after the editor box is set.
    if (id == Ctl::txtDefaultEditor && !m_context.settings.prefsFontName().isEmpty())
        VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, applyFormFont());
}

void FontsPage::applyFormFont() {
    const PrefsFontSettings chosen = prefsFontSettings(m_context.settings);
    changeFormFont(&m_context.window, chosen.face, chosen.size, chosen.italic, chosen.colour);
}

// ---- Position ----

void PositionPage::changed(const Control &row) {
    switch (row.handler) {
        case Handler::PreventDragging:
            onPreventDragging();
            break;
        case Handler::AspectHidden:
            onAspectHidden();
            break;
        case Handler::WidgetPosition:
            onWidgetPosition();
            break;
        default:
            break;
    }
}

void PositionPage::filled(Ctl id) {
    // Showing the settings leaves the widget and the settings as they are, also where a control shows a
    // value only roughly (a lock value of 2, a widget hidden for the screen's orientation).
    if (id == Ctl::chkPreventDragging && control<QCheckBox>(id)->checkState() == Qt::Checked)
        putPlanetPositionInBoxes();
    if (id == Ctl::cmbWidgetPosition) {
        // The lists it empties show settings too; what they show now is no change of the user's.
        const QSignalBlocker landscape(control(Ctl::cmbWidgetLandscape));
        const QSignalBlocker portrait(control(Ctl::cmbWidgetPortrait));
        onWidgetPosition();
    }
    if (id != Ctl::cmbWidgetPosition || !m_context.settings.preventDragging()) return;
    VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, {
        putPlanetPositionInBoxes();
        control(landscape() ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)
            ->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") +
                         m_context.settings.text(Key::planetLeft) + QStringLiteral("px"));
        control(landscape() ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)
            ->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") +
                         m_context.settings.text(Key::planetTop) + QStringLiteral("px"));
    });
}

bool PositionPage::landscape() const {
    return m_context.screen.screenOrientation == QLatin1String("landscape");
}

void PositionPage::putPlanetPositionInBoxes() {
    const QRect planet = m_context.planetGeometry();
    control<QLineEdit>(landscape() ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)
        ->setText(QString::number(planet.left()));
    control<QLineEdit>(landscape() ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)
        ->setText(QString::number(planet.top()));
}

void PositionPage::onPreventDragging() {
    const bool locked = control<QCheckBox>(Ctl::chkPreventDragging)->checkState() == Qt::Checked;
    const Procedure &procedure = procedures::planetPrefs::chkPreventDragging_Click;
    VEYRA_STEP(procedure, m_context.binder.storeNow(Key::preventDragging,
                                                    locked ? QStringLiteral("1") : QStringLiteral("0")));
    if (locked) {
        VEYRA_STEP(procedure, putPlanetPositionInBoxes());
    } else {
        control<QLineEdit>(landscape() ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)->clear();
        control<QLineEdit>(landscape() ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)->clear();
    }
}

void PositionPage::onAspectHidden() {
    const int chosen = control<QComboBox>(Ctl::cmbAspectHidden)->currentIndex();
    const QString &orientation = m_context.screen.screenOrientation;
    const bool hidden = (orientation == QLatin1String("portrait") && chosen == 1) ||
                        (orientation == QLatin1String("landscape") && chosen == 2);
    trappedVoid(procedures::cwPlanet::Hidden, [&] { m_context.state.setHidden(hidden); });
}

void PositionPage::onWidgetPosition() {
    const bool byPercent = control<QComboBox>(Ctl::cmbWidgetPosition)->currentIndex() == 1;
    const Procedure &procedure = procedures::planetPrefs::cmbWidgetPosition_Click;
    if (byPercent) {
        VEYRA_STEP(procedure, control<QComboBox>(Ctl::cmbWidgetLandscape)->setCurrentIndex(0));
        VEYRA_STEP(procedure, control<QComboBox>(Ctl::cmbWidgetPortrait)->setCurrentIndex(0));
    }
    for (const Ctl id : {Ctl::cmbWidgetLandscape, Ctl::cmbWidgetPortrait, Ctl::txtLandscapeHoffset,
                         Ctl::txtLandscapeVoffset, Ctl::txtPortraitHoffset, Ctl::txtPortraitYoffset})
        VEYRA_STEP(procedure, control(id)->setEnabled(!byPercent));
}

// ---- Development ----

DevelopmentPage::DevelopmentPage(const PageContext &context, const Tab &tab) : PrefsPage(context, tab) {
    // The source link lights up under the pointer and goes back to plain text once it leaves for the
    // frame around it.
    for (const Ctl id : {Ctl::lblGitHub, Ctl::fraDefaultEditor}) {
        control(id)->setMouseTracking(true);
        control(id)->installEventFilter(this);
    }
}

void DevelopmentPage::changed(const Control &row) {
    if (row.handler == Handler::Debug) onDebug(false);
}

void DevelopmentPage::filled(Ctl id) {
    if (id == Ctl::cmbDebug) onDebug(true);
}

void DevelopmentPage::clicked(const Control &row) {
    if (row.handler == Handler::ChooseOpenFile)
        chooseFileFor(Ctl::txtOpenFile, procedures::planetPrefs::btnOpenFile_Click);
    else if (row.handler == Handler::ChooseDefaultEditor)
        chooseFileFor(Ctl::txtDefaultEditor, procedures::planetPrefs::btnDefaultEditor_Click);
}

void DevelopmentPage::onDebug(bool filling) {
    const bool on = control<QComboBox>(Ctl::cmbDebug)->currentIndex() != 0;
    const Procedure &procedure = procedures::planetPrefs::cmbDebug_Click;
    auto *editor = control<QLineEdit>(Ctl::txtDefaultEditor);
    // With debugging off the example shows only as the box's hint, so the stored editor path is never
    // replaced by the example on the next Save. The window opens on what is stored (or nothing): the
    // hint comes only with the user's own choice of "Debug OFF", so it is never taken for a stored path.
    if (on) VEYRA_STEP(procedure, editor->setText(m_context.settings.editorPath()));
    VEYRA_STEP(procedure,
               editor->setPlaceholderText(on || filling ? QString() : QString::fromLatin1(kEditorExample)));
    for (const Ctl id : {Ctl::txtDefaultEditor, Ctl::lblDebug_7, Ctl::btnDefaultEditor, Ctl::lblDebug_9})
        VEYRA_STEP(procedure, control(id)->setEnabled(on));
}

void DevelopmentPage::chooseFileFor(Ctl boxId, const Procedure &procedure) {
    auto *box = control<QLineEdit>(boxId);
    QString chosen;
    VEYRA_STEP(procedure, chosen = selectFileTarget(box->text()));
    if (chosen.isEmpty()) return;
    if (chosen.size() > kSettingValueMaxChars) {
        VEYRA_STEP(procedure, dialogs::messageBox(
                                  QStringLiteral("The path of the file chosen is %1 characters long; the "
                                                 "settings keep no more than %2, so it cannot be used.")
                                      .arg(chosen.size())
                                      .arg(kSettingValueMaxChars),
                                  dialogs::Buttons::Ok, dialogs::Icon::Warning));
        return;
    }
    VEYRA_STEP(procedure, box->setText(chosen));
    VEYRA_STEP(procedure, offerToCreateFile(chosen));
}

void DevelopmentPage::onGitHubDoubleClick() {
    openConfirmedPage(
        QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"),
        QStringLiteral("source"));
}

bool DevelopmentPage::eventFilter(QObject *watched, QEvent *event) {
    auto *link = control<QLabel>(Ctl::lblGitHub);
    const bool onLink = watched == link;
    if (!onLink && watched != control(Ctl::fraDefaultEditor)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (!onLink) return false;
            onGitHubDoubleClick();
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (!onLink || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
            onGitHubDoubleClick();
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (!onLink) return false;
            // The link is underlined while it has the focus, so that a keyboard user sees where Enter
            // goes.
            QFont font = link->font();
            font.setUnderline(event->type() == QEvent::FocusIn);
            link->setFont(font);
            return false;
        }
        case QEvent::MouseMove: {
            auto *widget = static_cast<QWidget *>(watched);
            if (!pointerDirectlyOver(widget, static_cast<QMouseEvent *>(event))) return false;
            QPalette colours = link->palette();
            colours.setColor(QPalette::WindowText,
                             platform::colourFromWindows(onLink ? platform::highlightColour()
                                                                : platform::buttonTextColour()));
            link->setPalette(colours);
            return false;
        }
        default:
            return false;
    }
}

// ---- Window ----

void WindowPage::changed(const Control &row) {
    const Ctl id = *row.id;
    switch (row.handler) {
        case Handler::IgnoreMouse:
            m_context.binder.storeNow(Key::ignoreMouse, checkedForm(control<QCheckBox>(id)));
            break;
        case Handler::WidgetHidden:
            onWidgetHidden();
            break;
        case Handler::Opacity:
            // The slider acts at once: the widget state follows the setting, and the planet repaints at
            // the new opacity while it moves.
            m_context.binder.storeNow(Key::opacityPercent, QString::number(control<QSlider>(id)->value()));
            break;
        default:
            break;
    }
}

void WindowPage::onWidgetHidden() {
    const bool hidden = control<QCheckBox>(Ctl::chkWidgetHidden)->checkState() == Qt::Checked;
    trappedVoid(procedures::cwPlanet::Hidden, [&] { m_context.state.setHidden(hidden); });
    Q_EMIT revealTimerRequested(hidden);
    m_context.binder.storeAndWriteNow(Key::widgetHidden, hidden ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- About ----

AboutPage::AboutPage(const PageContext &context, const Tab &tab) : PrefsPage(context, tab) {
    auto *text = control<QPlainTextEdit>(Ctl::txtAboutText);
    text->installEventFilter(this);
    if (QWidget *cover = control(Ctl::fraScrollbarCover)) {
        cover->setAutoFillBackground(true);
        cover->setMouseTracking(true);
        cover->installEventFilter(this);
        cover->raise();
    }
}

void AboutPage::clicked(const Control &row) {
    switch (row.handler) {
        case Handler::Update:
            trappedVoid(procedures::planetPrefs::btnUpdate_Click, [this] { Q_EMIT latestPageRequested(); });
            break;
        case Handler::Facebook:
            trappedVoid(procedures::planetPrefs::btnFacebook_Click,
                        [this] { Q_EMIT facebookPageRequested(); });
            break;
        case Handler::Donate:
            offerDonationPage();
            break;
        case Handler::AboutDebugInfo:
            trappedVoid(procedures::planetPrefs::btnAboutDebugInfo_Click,
                        [] { dialogs::messageBox(QStringLiteral("The debug mode is not yet enabled.")); });
            break;
        default:
            break;
    }
}

void AboutPage::loadAboutText() {
    trappedVoid(procedures::planetPrefs::loadPrefsAboutText, [this] {
        showVersion(control<QLabel>(Ctl::lblMajorVersion), control<QLabel>(Ctl::lblMinorVersion),
                    control<QLabel>(Ctl::lblRevisionNum));
        loadFileIntoTextBox(control<QPlainTextEdit>(Ctl::txtAboutText), aboutTextFile(), false);
    });
}

bool AboutPage::eventFilter(QObject *watched, QEvent *event) {
    QWidget *cover = control(Ctl::fraScrollbarCover);
    if (watched == cover && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // The pointer came straight onto the cover: the scroll bar under it shows.
        cover->hide();
    } else if (watched == control(Ctl::txtAboutText) &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // The scroll bar shows while the pointer is over the text.
        cover->setVisible(event->type() == QEvent::Leave);
    }
    return false;
}

// ----

std::vector<std::unique_ptr<PrefsPage>> makePages(const PageContext &context) {
    std::vector<std::unique_ptr<PrefsPage>> pages;
    for (const Tab &tab : tabs()) {
        switch (tab.panel) {
            case Ctl::fraGeneral:
                pages.push_back(std::make_unique<GeneralPage>(context, tab));
                break;
            case Ctl::fraConfig:
                pages.push_back(std::make_unique<ConfigPage>(context, tab));
                break;
            case Ctl::fraFonts:
                pages.push_back(std::make_unique<FontsPage>(context, tab));
                break;
            case Ctl::fraSounds:
                pages.push_back(std::make_unique<SoundsPage>(context, tab));
                break;
            case Ctl::fraPosition:
                pages.push_back(std::make_unique<PositionPage>(context, tab));
                break;
            case Ctl::fraDevelopment:
                pages.push_back(std::make_unique<DevelopmentPage>(context, tab));
                break;
            case Ctl::fraWindow:
                pages.push_back(std::make_unique<WindowPage>(context, tab));
                break;
            case Ctl::fraAbout:
                pages.push_back(std::make_unique<AboutPage>(context, tab));
                break;
            default:
                pages.push_back(std::make_unique<PrefsPage>(context, tab));
                break;
        }
    }
    return pages;
}

}  // namespace veyra::prefs
