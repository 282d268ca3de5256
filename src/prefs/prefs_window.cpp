#include "prefs/prefs_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime_timer.h"
#include "platform/screen_metrics.h"
#include "platform/web_links.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/prefs_access.h"
#include "prefs/prefs_actions.h"
#include "prefs/prefs_fit.h"
#include "prefs/prefs_font.h"
#include "prefs/prefs_theme.h"
#include "prefs/tooltips.h"
#include "settings/program_state.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"
#include "settings/widget_state.h"

namespace veyra {

using prefs::Control;
using prefs::Ctl;
using prefs::Handler;
using prefs::Kind;

namespace {

constexpr int kPositionIntervalMs = 10000;
constexpr int kLeftEdge = 240;
constexpr int kPanelTop = 1150;
// The window's own border on each side, in twips, as the layout of the tab row expects it.
constexpr int kBorderTwips = 60;
// The largest size, in percent, the planet is drawn at; the size slider's scale goes further.
constexpr int kLargestGaugeSize = static_cast<int>(WidgetState::kMaxZoom * 100 + 0.5);

double twipsPerPixel(int measured) {
    return measured > 0 ? measured : 15.0;
}

[[noreturn]] void throwInvalidValue() {
    throw ProgramError(errors::kInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

// A stored number as a control takes it: the lenient parse, rounded half to even.
long long controlValue(const QString &text) {
    const double value = std::nearbyint(numericValue(text));
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
    return static_cast<long long>(value);
}

// A stored place of the window, in twips, as it is shown: brought wholly onto the screen when it
// would leave any of the window off it (a place stored on a larger screen, or edited by hand), and
// computed in doubles, so no stored number, however large, goes through an unchecked cast. The screen
// is the one the program measured; with several, the placement of the planet decides on its own.
QPoint placeOnScreen(double left, double top, int widthTwips, int heightTwips, int screenWidthTwips,
                     int screenHeightTwips) {
    const auto within = [](double value, int size, int screen) {
        if (!std::isfinite(value)) value = 0;
        const double last = qMax(0, screen - size);
        return static_cast<int>(std::lround(qBound(0.0, value, last)));
    };
    return QPoint(within(left, widthTwips, screenWidthTwips), within(top, heightTwips, screenHeightTwips));
}

// A text box takes no more than the settings file gives back: a keystroke or a paste that would make
// the text longer is refused whole, rather than the text being cut at the next start without a word.
class ReadableLength : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        return input.size() <= kSettingValueMaxChars ? Acceptable : Invalid;
    }
};

QRect twipsOf(const QWidget *widget) {
    return widget->property("twips").toRect();
}

}  // namespace

int PrefsWindow::toPixelsX(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel(programState().twipsPerPixelX)));
}
int PrefsWindow::toPixelsY(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel(programState().twipsPerPixelY)));
}
int PrefsWindow::toTwipsX(int pixels) {
    return static_cast<int>(std::lround(pixels * twipsPerPixel(programState().twipsPerPixelX)));
}
int PrefsWindow::toTwipsY(int pixels) {
    return static_cast<int>(std::lround(pixels * twipsPerPixel(programState().twipsPerPixelY)));
}

namespace {

// Places a control in twips and remembers them, so that later layout works in the window's own unit.
void place(QWidget *widget, int left, int top, int width, int height) {
    widget->setProperty("twips", QRect(left, top, width, height));
    widget->setGeometry(PrefsWindow::toPixelsX(left), PrefsWindow::toPixelsY(top),
                        PrefsWindow::toPixelsX(width), PrefsWindow::toPixelsY(height));
}

void setTop(QWidget *widget, int top) {
    const QRect r = twipsOf(widget);
    place(widget, r.left(), top, r.width(), r.height());
}

void setLeft(QWidget *widget, int left) {
    const QRect r = twipsOf(widget);
    place(widget, left, r.top(), r.width(), r.height());
}

}  // namespace

PrefsWindow::PrefsWindow(WidgetState &state, std::function<QRect()> planetGeometry)
    : m_state(state), m_planetGeometry(std::move(planetGeometry)) {
    setObjectName(QStringLiteral("planetPrefs"));
    setWindowTitle(QStringLiteral("Veyra Preferences"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_positionTimer = new rt::RuntimeTimer(kPositionIntervalMs, this);
    m_positionTimer->onTimer = [this] { writePosition(); };
    applyStoredFont();
    buildControls();
    m_theme = std::make_unique<PrefsTheme>(this);
    buildPopupMenu();
    m_theme->onMenuChanged = [this] { mirrorThemeMenu(); };
    installHelpBalloons(m_controls, this);
    installKeyboardAccess(*this);
    formLoad();
    connect(&settings(), &Settings::changed, this, &PrefsWindow::followSetting);
}

PrefsWindow::~PrefsWindow() {
    // The style keeps what it draws for a control in the pixmap cache under the control's palette, and
    // the palettes this window gave its controls die with it: no later window draws from those pixmaps
    // again, and left there they would pile up with every open and Close.
    QPixmapCache::clear();
}

bool PrefsWindow::isOpen() const {
    bool result = false;
    VEYRA_STEP(procedures::planetPrefs::IsVisible, {
        if (!m_loaded) return;
        if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
        result = isVisible();
    });
    return result;
}

void PrefsWindow::unload() {
    if (!m_loaded) return;
    trappedVoid(procedures::planetPrefs::Form_Unload, [this] {
        m_loaded = false;
        writePosition();
    });
    trappedVoid(procedures::planetPrefs::DestroyToolTip, [] { destroyToolTip(); });
    disconnect(&settings(), nullptr, this, nullptr);
    m_positionTimer->setEnabled(false);
    m_theme->themeTimer().setEnabled(false);
    m_popup->hide();
    hide();
}

void PrefsWindow::showAsFresh() {
    show();
    readPosition();
    control<QCheckBox>(Ctl::chkEnableResizing)->setText(QStringLiteral("Enable Corner Resizing"));
    // The box's new caption is longer than the one the window was fitted with.
    fitCaptions(*this);
    setFrameHeights();
}

void PrefsWindow::present() {
    trappedVoid(procedures::Module1::makeProgramPreferencesAvailable, [this] {
        if (isOpen()) return;
        PrefsWindow *window = this;
        if (window->windowState() & Qt::WindowMinimized)
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;

        window->readPosition();
        const ProgramState &state = programState();
        int left = toTwipsX(window->x());
        int top = toTwipsY(window->y());
        const int width = toTwipsX(window->frameGeometry().width());
        const QRect planet = m_planetGeometry();
        const int tpp = state.twipsPerPixelX;
        // With no stored place, a planet near the right edge gets the window on its left.
        if (left == 0 && (planet.left() + planet.width()) * tpp + 200 + width > state.screenWidthTwips)
            left = planet.left() * tpp - (width + 200);
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        window->move(toPixelsX(left), toPixelsY(top));
        window->show();
        window->keepOnScreen();
        window->raise();
        window->activateWindow();
    });
}

void PrefsWindow::keepOnScreen() {
    // Wholly on the usable part of the monitor it is on (its centre's), frame included, so that no
    // control of a tall tab lies below a small screen's edge or under a panel.
    const QRect outer = frameGeometry();
    const std::optional<platform::MonitorChoice> choice = platform::monitorFor(outer, platform::monitors());
    if (!choice) return;
    const QPoint place = platform::keptWhollyOn(outer, choice->monitor.available);
    if (place != outer.topLeft()) move(place);
}

bool PrefsWindow::event(QEvent *event) {
    // The window may be deleted by this very event.
    if (event->type() == QEvent::DeferredDelete) return QWidget::event(event);
    const bool handled = QWidget::event(event);
    // The frame is known only once the window manager has put it round the window: the place is
    // checked again then, with the real frame.
    if (m_placeWithFrame && isVisible() && frameGeometry() != geometry()) {
        m_placeWithFrame = false;
        // Its outer width was given before the frame was known: the client area takes what the frame
        // leaves of it, as at every later fitting.
        if (m_loaded) formResize();
        keepOnScreen();
    }
    return handled;
}

void storeStartupTheme() {
    VEYRA_STEP(procedures::planetPrefs::setThemeShade,
               settings().skinTheme(settings().skinTheme(), ChangeOrigin::Program));
}

// ---- Building ----

void PrefsWindow::applyStoredFont() {
    // The stored font is the window's from the start, so that every label is measured in it.
    QFont font = QApplication::font();
    if (!setting(Key::prefsFont).isEmpty()) font.setFamily(installedFontFamily(setting(Key::prefsFont)));
    font.setPointSize(fontSizeFromSetting(setting(Key::prefsFontSize)));
    font.setItalic(italicFromSetting(setting(Key::prefsFontItalics)));
    setFont(font);
}

void PrefsWindow::setClientSize(int widthTwips, int heightTwips) {
    // The window keeps its place; only its client area changes.
    setProperty("twips", QRect(0, 0, widthTwips, heightTwips));
    const QSize client(toPixelsX(widthTwips), toPixelsY(heightTwips));
    if (m_resizingEnabled) {
        resize(client);
    } else {
        // While corner resizing is off the window manager may neither resize nor maximise the window:
        // its controls are laid out for this one size, and a smaller one would cut off its bottom row.
        setFixedSize(client);
    }
    if (isVisible()) keepOnScreen();
    // A hidden window hears of its new size only when shown; its size rules apply at once all the same.
    if (m_loaded && !isVisible()) formResize();
}

void PrefsWindow::buildControls() {
    setClientSize(8970, 10650);
    for (const Control &row : prefs::controls()) {
        QWidget *parent = row.parent ? control(*row.parent) : this;
        const QString caption = QString::fromUtf8(row.caption);
        QWidget *widget = nullptr;
        switch (row.kind) {
            case Kind::TabFrame:
            case Kind::InnerFrame:
            case Kind::Frame: {
                auto *frame = new QFrame(parent);
                frame->setFrameShape(QFrame::NoFrame);
                widget = frame;
                break;
            }
            case Kind::Panel:
                widget = new QGroupBox(caption, parent);
                break;
            case Kind::TabLabel: {
                // The caption does not choose its tab, but its tooltip shows: it takes the mouse and
                // keeps the presses to itself.
                auto *label = new QLabel(caption, parent);
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                label->installEventFilter(this);
                widget = label;
                break;
            }
            case Kind::TabPicture:
            case Kind::TabPictureDown: {
                auto *picture = new QLabel(parent);
                picture->setScaledContents(true);
                picture->setCursor(Qt::PointingHandCursor);
                if (row.kind == Kind::TabPictureDown) {
                    // The pressed look lies over the normal picture, which keeps the mouse until release.
                    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
                    picture->hide();
                } else {
                    picture->installEventFilter(this);
                }
                widget = picture;
                break;
            }
            case Kind::Label:
            case Kind::LinkLabel: {
                // As on a button, a doubled ampersand stands for one.
                auto *label =
                    new QLabel(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")), parent);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                if (row.kind == Kind::LinkLabel) {
                    QPalette palette = label->palette();
                    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
                    label->setPalette(palette);
                    label->setCursor(Qt::PointingHandCursor);
                    label->setFocusPolicy(Qt::StrongFocus);
                    label->installEventFilter(this);
                }
                widget = label;
                break;
            }
            case Kind::CheckBox:
                widget = new QCheckBox(caption, parent);
                break;
            case Kind::List:
                widget = new QComboBox(parent);
                break;
            case Kind::TextBox:
            case Kind::ReadOnlyBox: {
                auto *box = new QLineEdit(parent);
                box->setReadOnly(row.kind == Kind::ReadOnlyBox);
                if (row.kind == Kind::TextBox) {
                    box->setValidator(new ReadableLength(box));
                    connect(box, &QLineEdit::inputRejected, box, [] { QApplication::beep(); });
                }
                widget = box;
                break;
            }
            case Kind::Slider: {
                auto *slider = new QSlider(Qt::Horizontal, parent);
                slider->setRange(row.minimum, row.maximum);
                slider->setValue(100);
                slider->setTickInterval(6);
                slider->setTickPosition(QSlider::TicksBelow);
                widget = slider;
                break;
            }
            case Kind::Button:
                widget = new QPushButton(caption, parent);
                break;
            case Kind::TextArea: {
                auto *text = new QPlainTextEdit(parent);
                text->setReadOnly(true);
                text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                text->setContextMenuPolicy(Qt::NoContextMenu);
                text->viewport()->installEventFilter(this);
                text->installEventFilter(this);
                widget = text;
                break;
            }
        }
        if (row.id) {
            widget->setObjectName(QString::fromLatin1(row.name));
            m_controls.set(*row.id, widget);
        }
        m_rows.insert(widget, &row);

        int left = row.left;
        int width = row.width;
        int height = row.height;
        if (auto *label = qobject_cast<QLabel *>(widget); label && width > 0 && !caption.isEmpty()) {
            // A caption wider than its place in this font grows rather than being cut; a tab's caption
            // stays centred under its picture.
            const int natural = toTwipsX(label->fontMetrics().horizontalAdvance(label->text()) + 4);
            if (natural > width) {
                if (row.kind == Kind::TabLabel) left = qMax(0, left - (natural - width) / 2);
                width = natural;
            }
        }
        if (width == 0) {
            // A label takes the room its text needs: one line if it fits, else wrapped to its container.
            auto *label = qobject_cast<QLabel *>(widget);
            const int room = qMax(300, twipsOf(parent).width() - row.left - 60);
            const int natural = toTwipsX(label->fontMetrics().horizontalAdvance(caption) + 6);
            if (natural <= room) {
                width = natural;
                height = toTwipsY(label->fontMetrics().height() + 2);
            } else {
                label->setWordWrap(true);
                width = room;
                height = toTwipsY(label->heightForWidth(toPixelsX(room)) + 2);
            }
        }
        // A control inside a frame starts at the frame's edge at the least: one that started a pixel
        // outside had that pixel cut off by the frame ("DblClick Command :", the Debug list's top edge
        // on the panel's border). Only the tab frames lie over the window's edge on purpose.
        int top = row.top;
        if (row.parent) {
            left = qMax(0, left);
            top = qMax(0, top);
        }
        place(widget, left, top, width, height);
        // What the table gives it, before any caption was fitted to a font.
        widget->setProperty("designed",
                            QRect(row.parent ? qMax(0, row.left) : row.left, top, row.width, row.height));
        if (row.kind == Kind::Panel || row.kind == Kind::InnerFrame || row.kind == Kind::TabFrame)
            widget->installEventFilter(this);
        connectHandler(row, widget);
    }
    for (const Ctl id : {Ctl::chkEnableResizing, Ctl::txtPrefsFontCurrentSize, Ctl::lblCurrentFontsTab})
        control(id)->hide();
    // The source link lights up under the pointer and goes back to plain text once it leaves for the
    // frame around it.
    for (const Ctl id : {Ctl::lblGitHub, Ctl::fraDefaultEditor}) {
        control(id)->setMouseTracking(true);
        control(id)->installEventFilter(this);
    }
    if (QWidget *cover = control(Ctl::fraScrollbarCover)) {
        cover->setAutoFillBackground(true);
        cover->setMouseTracking(true);
        cover->installEventFilter(this);
        cover->raise();
    }
}

void PrefsWindow::connectHandler(const Control &row, QWidget *widget) {
    if (row.handler == Handler::None) return;
    const auto changed = [this, &row] { onControlChanged(row); };
    switch (row.kind) {
        case Kind::CheckBox:
            connect(qobject_cast<QCheckBox *>(widget), &QCheckBox::stateChanged, this, changed);
            break;
        case Kind::List:
            connect(qobject_cast<QComboBox *>(widget), &QComboBox::currentIndexChanged, this, changed);
            break;
        case Kind::TextBox:
        case Kind::ReadOnlyBox:
            connect(qobject_cast<QLineEdit *>(widget), &QLineEdit::textChanged, this, changed);
            break;
        case Kind::Slider:
            connect(qobject_cast<QSlider *>(widget), &QSlider::valueChanged, this, changed);
            break;
        case Kind::Button:
            connect(qobject_cast<QPushButton *>(widget), &QPushButton::clicked, this, changed);
            break;
        default:
            break;
    }
}

void PrefsWindow::buildPopupMenu() {
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("prefsMnuPopmenu"));
    m_popup->setTitle(QStringLiteral("The main menu"));
    const auto add = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(add(m_popup, "mnuAbout", QStringLiteral("About Veyra")), &QAction::triggered, this, [this] {
        trappedVoid(procedures::Module1::aboutClickEvent, [this] { Q_EMIT aboutRequested(); });
    });
    m_popup->addSeparator()->setObjectName(QStringLiteral("blank"));
    connect(add(m_popup, "mnuCoffee", QStringLiteral("Donate a coffee with KoFi")), &QAction::triggered, this,
            [] { offerDonationPage(); });
    connect(add(m_popup, "mnuSupport", QStringLiteral("Contact Support")), &QAction::triggered, this,
            [] { offerSupportPage(); });
    m_popup->addSeparator()->setObjectName(QStringLiteral("blank3"));
    auto *theme = new QMenu(QStringLiteral("Theme Colours"), m_popup);
    theme->menuAction()->setObjectName(QStringLiteral("mnuButton"));
    m_popup->addMenu(theme);
    QAction *light = add(theme, "mnuLight", QStringLiteral("Light Theme Enable"));
    QAction *dark = add(theme, "mnuDark", QStringLiteral("High Contrast Theme Enable"));
    QAction *automatic = add(theme, "mnuAuto", QStringLiteral("Auto Theme Selection"));
    for (QAction *item : {light, dark, automatic}) item->setCheckable(true);
    connect(light, &QAction::triggered, this, [this] { m_theme->lightClicked(); });
    connect(dark, &QAction::triggered, this, [this] { m_theme->darkClicked(); });
    connect(automatic, &QAction::triggered, this, [this] { m_theme->autoClicked(); });
    connect(add(m_popup, "mnuClosePreferences", QStringLiteral("Close Preferences")), &QAction::triggered,
            this, [this] { onCloseClicked(); });
}

// ---- Loading ----

void PrefsWindow::formLoad() {
    trappedVoid(procedures::planetPrefs::Form_Load, [this] {
        m_resizingEnabled = false;
        m_tabClientHeight = 0;
        m_loaded = true;
        setSaveEnabled(false);
        readPosition();
        setFrameHeights();
        setPrefsTooltips(m_controls);
        populateLists();
        fillControls();
        m_theme->adjustPrefsTheme();
        positionFramesButtons();
        showLastTab();
        loadAboutText();
        fitCaptions(*this);
    });
}

void PrefsWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_placeWithFrame = frameGeometry() == geometry();
    // The place is stored only while there is one to see.
    if (m_loaded) m_positionTimer->setEnabled(true);
}

void PrefsWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    m_positionTimer->setEnabled(false);
}

void PrefsWindow::populateLists() {
    for (const Control &row : prefs::controls()) {
        if (row.kind != Kind::List) continue;
        VEYRA_STEP(procedures::planetPrefs::populatePrefsComboBoxes, {
            auto *list = control<QComboBox>(*row.id);
            // A list starts with nothing chosen, so the fill's choice is a change that runs its handler.
            const QSignalBlocker quiet(list);
            list->addItems(row.items());
            list->setCurrentIndex(-1);
        });
    }
}

bool PrefsWindow::setFromSetting(Ctl id) {
    const Control *row = &prefs::row(id);
    if (!row->setting)
        throw ProgramError(errors::kObjectNotSet,
                           QStringLiteral("Object variable or With block variable not set"));
    return showValue(id, setting(*row->setting));
}

bool PrefsWindow::showValue(Ctl id, const QString &value) {
    const Control *row = &prefs::row(id);
    QWidget *widget = control(id);
    if (!widget)
        throw ProgramError(errors::kObjectNotSet,
                           QStringLiteral("Object variable or With block variable not set"));
    switch (row->kind) {
        case Kind::CheckBox: {
            const long long state = controlValue(value);
            if (state < 0 || state > 2) throwInvalidValue();
            // 2 is the greyed state, which Qt calls partly checked.
            static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
            qobject_cast<QCheckBox *>(widget)->setCheckState(kStates[state]);
            break;
        }
        case Kind::List: {
            auto *list = qobject_cast<QComboBox *>(widget);
            const long long index = controlValue(value);
            if (index < -1 || index >= list->count()) throwInvalidValue();
            list->setCurrentIndex(static_cast<int>(index));
            break;
        }
        case Kind::Slider: {
            auto *slider = qobject_cast<QSlider *>(widget);
            const long long position = controlValue(value);
            if (position < slider->minimum() || position > slider->maximum()) throwInvalidValue();
            if (id == Ctl::sliGaugeSize && position > kLargestGaugeSize) {
                // A size the file may hold but the planet is not drawn at: the slider shows the size
                // the planet has, and the stored value stays until the user moves the slider.
                slider->setValue(kLargestGaugeSize);
                return false;
            }
            slider->setValue(static_cast<int>(position));
            break;
        }
        case Kind::TextBox:
        case Kind::ReadOnlyBox:
            // The window is drawn at the size the stored one gives, which for a size that cannot be
            // drawn is the default: the box shows that one.
            qobject_cast<QLineEdit *>(widget)->setText(
                id == Ctl::txtPrefsFontSize ? QString::number(fontSizeFromSetting(value)) : value);
            break;
        default:
            break;
    }
    return true;
}

void PrefsWindow::fillControls() {
    m_filling = true;
    m_unshownValues.reset();
    for (const Ctl id : prefs::fillOrder()) {
        // A value a control cannot take is reported, and the other controls are still filled.
        VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, {
            try {
                if (!setFromSetting(id)) m_unshownValues.set(prefs::indexOf(id));
            } catch (...) {
                m_unshownValues.set(prefs::indexOf(id));
                throw;
            }
        });
        if (id == Ctl::txtDefaultEditor && !setting(Key::prefsFont).isEmpty())
            VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, applyFormFont());
        if (id == Ctl::cmbWidgetPosition && setting(Key::preventDragging) == QLatin1String("1")) {
            VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, {
                putPlanetPositionInBoxes();
                const bool landscape = programState().screenOrientation == QLatin1String("landscape");
                control(landscape ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)
                    ->setToolTip(QStringLiteral("Last Sampled Form X Horizontal Position : ") +
                                 setting(Key::maximiseFormX) + QStringLiteral("px"));
                control(landscape ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)
                    ->setToolTip(QStringLiteral("Last Sampled Form Y Vertical Position : ") +
                                 setting(Key::maximiseFormY) + QStringLiteral("px"));
            });
        }
    }
    m_filling = false;
    for (const Control &row : prefs::controls())
        if (row.setting) rememberShown(*row.id);
}

void PrefsWindow::rememberShown(Ctl id) {
    m_shownSettings[prefs::indexOf(id)] = storedForm(id);
}

bool PrefsWindow::hasUnsavedEdit(Ctl id) const {
    return storedForm(id) != m_shownSettings[prefs::indexOf(id)];
}

PrefsWindow::Edits PrefsWindow::unsavedEdits() const {
    Edits edits;
    for (const Control &row : prefs::controls())
        if (row.setting && hasUnsavedEdit(*row.id)) edits.append({*row.id, storedForm(*row.id)});
    return edits;
}

void PrefsWindow::takeEdits(const Edits &edits) {
    // The edits are in the form the controls store, which they always show again.
    for (const auto &[id, value] : edits) showValue(id, value);
}

void PrefsWindow::followSetting(Key key, ChangeOrigin origin) {
    if (!m_loaded) return;
    const bool saveWasEnabled = control(Ctl::btnSave)->isEnabled();
    // Following a setting may change other controls too (a lock puts the planet's place in the
    // position boxes); those that had no edit of the user's still have none afterwards.
    std::bitset<prefs::kCtlCount> edited;
    for (const Control &row : prefs::controls())
        if (row.setting && hasUnsavedEdit(*row.id)) edited.set(prefs::indexOf(*row.id));
    for (const Control &row : prefs::controls()) {
        if (row.setting != key) continue;
        const Ctl id = *row.id;
        if (origin == ChangeOrigin::Preferences) {
            // The window's own change: the control shows it already.
            if (hasUnsavedEdit(id) && storedForm(id) == setting(key)) rememberShown(id);
            continue;
        }
        if (hasUnsavedEdit(id)) continue;
        m_filling = true;
        VEYRA_STEP(procedures::planetPrefs::adjustPrefsControls, {
            try {
                m_unshownValues.set(prefs::indexOf(id), !setFromSetting(id));
            } catch (...) {
                m_unshownValues.set(prefs::indexOf(id));
                m_filling = false;
                throw;
            }
        });
        m_filling = false;
    }
    for (const Control &row : prefs::controls())
        if (row.setting && !edited.test(prefs::indexOf(*row.id))) rememberShown(*row.id);
    setSaveEnabled(saveWasEnabled);
}

void PrefsWindow::positionFramesButtons() {
    trappedVoid(procedures::planetPrefs::positionPrefsFramesButtons, [this] {
        const QRect aboutButton = twipsOf(control(Ctl::fraAboutButton));
        const int rightEdge = aboutButton.left() + aboutButton.width();
        const int contentWidth = rightEdge - kLeftEdge;
        setLeft(control(Ctl::fraScrollbarCover), rightEdge - 690);
        setClientSize(rightEdge + 315 - 2 * kBorderTwips, twipsOf(this).height());
        for (const prefs::Tab &tab : prefs::tabs()) {
            setTop(control(tab.frame), -15);
            QWidget *panel = control(tab.panel);
            place(panel, kLeftEdge, kPanelTop, contentWidth, twipsOf(panel).height());
        }
        clearBorderStyle();
        control(Ctl::fraGeneral)->show();
        control<QFrame>(Ctl::fraGeneralButton)->setFrameShape(QFrame::Box);
        setTabStop(*this, Ctl::fraGeneralButton);

        QWidget *cancel = control(Ctl::btnCancel);
        QWidget *save = control(Ctl::btnSave);
        const QRect window = twipsOf(control(Ctl::fraWindow));
        setLeft(cancel, window.left() + window.width() - twipsOf(cancel).width());
        setLeft(save, twipsOf(cancel).left() - twipsOf(save).width() - 50);
        setLeft(control(Ctl::btnHelp), kLeftEdge);
    });
}

void PrefsWindow::setFrameHeights() {
    trappedVoid(procedures::planetPrefs::setframeHeights, [this] {
        if (!m_resizingEnabled) {
            for (const prefs::Tab &tab : prefs::tabs()) {
                QWidget *panel = control(tab.panel);
                const QRect r = twipsOf(panel);
                place(panel, r.left(), r.top(), r.width(), tab.contentHeight);
            }
            return;
        }
        // Every panel takes the About panel's size, so the scaled layout is the same whichever tab shows.
        const QRect about = twipsOf(control(Ctl::fraAbout));
        for (const prefs::Tab &tab : prefs::tabs()) {
            QWidget *panel = control(tab.panel);
            if (tab.panel == Ctl::fraAbout) continue;
            const QRect r = twipsOf(panel);
            place(panel, r.left(), r.top(), about.width(), about.height());
        }
        m_layout = saveSizes(this);
    });
}

void PrefsWindow::clearBorderStyle() {
    for (const prefs::Tab &tab : prefs::tabs()) {
        control(tab.panel)->hide();
        control<QFrame>(tab.frame)->setFrameShape(QFrame::NoFrame);
    }
}

void PrefsWindow::showLastTab() {
    trappedVoid(procedures::planetPrefs::showLastTab, [this] {
        const QString &last = setting(Key::lastSelectedTab);
        // The tab is chosen again as it was stored; only a tab the user chooses is written.
        if (prefs::findTab(last)) selectTab(last, false);
    });
}

QString PrefsWindow::shownTab() const {
    for (const prefs::Tab &tab : prefs::tabs())
        if (control(tab.panel)->isVisibleTo(this)) return QString::fromLatin1(tab.name);
    return QString();
}

void PrefsWindow::chooseTab(const QString &tabName) {
    selectTab(tabName, true);
}

void PrefsWindow::selectTab(const QString &tabName, bool store) {
    const prefs::Tab *tab = prefs::findTab(tabName);
    if (!tab) return;
    trappedVoid(procedures::planetPrefs::picButtonMouseUpEvent, [this, tab, store] {
        control(tab->pictureDown)->hide();
        control(tab->picture)->show();
        QWidget *save = control(Ctl::btnSave);
        QWidget *cancel = control(Ctl::btnCancel);
        QWidget *help = control(Ctl::btnHelp);
        for (QWidget *button : {save, cancel, help}) button->hide();
        clearBorderStyle();
        settings().lastSelectedTab(QLatin1String(tab->name), ChangeOrigin::Preferences,
                                   store ? Persist::Now : Persist::AtSave);

        QWidget *panel = control(tab->panel);
        panel->show();
        control<QFrame>(tab->frame)->setFrameShape(QFrame::Box);
        setTabStop(*this, tab->frame);
        const int rowTop = twipsOf(panel).top() + twipsOf(panel).height() + 150;
        for (QWidget *button : {save, cancel, help}) {
            setTop(button, rowTop);
            button->show();
        }
        QWidget *asterisk = control(Ctl::lblAsterix);
        QWidget *resizing = control(Ctl::chkEnableResizing);
        setTop(asterisk, rowTop);
        setTop(resizing, rowTop);
        if (!m_resizingEnabled) {
            // The client area ends 200 twips below the Help button; the height is known before the
            // window takes it, so that the resize keeps it.
            const int clientHeight = twipsOf(help).top() + twipsOf(help).height() + 200;
            m_tabClientHeight = clientHeight;
            setClientSize(twipsOf(this).width(), clientHeight);
        }
        const bool about = QLatin1String(tab->name) == QLatin1String("about");
        asterisk->setVisible(!about);
        resizing->setVisible(about);
    });
}

// ---- Font, corner resizing and theme ----

void PrefsWindow::applyFormFont() {
    changeFormFont(this, setting(Key::prefsFont), fontSizeFromSetting(setting(Key::prefsFontSize)),
                   italicFromSetting(setting(Key::prefsFontItalics)),
                   colourFromSetting(setting(Key::prefsFontColour)));
}

void PrefsWindow::mirrorThemeMenu() {
    PrefsTheme::showItem(m_popup->findChild<QAction *>(QStringLiteral("mnuLight")), m_theme->lightItem);
    PrefsTheme::showItem(m_popup->findChild<QAction *>(QStringLiteral("mnuDark")), m_theme->darkItem);
    PrefsTheme::showItem(m_popup->findChild<QAction *>(QStringLiteral("mnuAuto")), m_theme->autoItem);
}

void PrefsWindow::onEnableResizingClicked() {
    auto *box = control<QCheckBox>(Ctl::chkEnableResizing);
    PrefsWindow *window = this;
    trappedVoid(procedures::planetPrefs::chkEnableResizing_Click, [&] {
        const bool on = box->checkState() == Qt::Checked;
        m_resizingEnabled = on;
        if (on) {
            setMinimumSize(1, 1);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        control(Ctl::txtPrefsFontCurrentSize)->setVisible(on);
        control(Ctl::lblCurrentFontsTab)->setVisible(on);
        if (on) {
            box->setText(QStringLiteral("Disable Corner Resizing"));
        } else {
            // A fresh window is the designed layout in the stored font, whatever the scaling did.
            window = nullptr;
            Q_EMIT freshWindowRequested();
        }
    });
    if (window) window->setFrameHeights();
}

void PrefsWindow::setOuterSize(int widthTwips, int heightTwips) {
    const QSize frame = frameGeometry().size() - size();
    const QSize client(qMax(1, toPixelsX(widthTwips) - frame.width()),
                       qMax(1, toPixelsY(heightTwips) - frame.height()));
    // While corner resizing is off this size is the window's only one.
    if (m_resizingEnabled)
        resize(client);
    else
        setFixedSize(client);
}

void PrefsWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_loaded) formResize();
}

void PrefsWindow::formResize() {
    const Procedure &procedure = procedures::planetPrefs::Form_Resize;
    if (windowState() & Qt::WindowMinimized) return;
    const int outerWidth = toTwipsX(frameGeometry().width());
    const int outerHeight = toTwipsY(frameGeometry().height());
    if (m_resizingEnabled) {
        VEYRA_STEP(procedure, setOuterSize(widthForHeight(outerHeight), outerHeight));
        VEYRA_STEP(procedure, {
            resizeControls(this, m_layout);
            // Later layout (a tab's buttons) works from where the controls are now.
            for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
                const QRect area = it.key()->geometry();
                it.key()->setProperty("twips", QRect(toTwipsX(area.x()), toTwipsY(area.y()),
                                                     toTwipsX(area.width()), toTwipsY(area.height())));
            }
        });
        VEYRA_STEP(procedure, m_theme->loadHigherResImages(false, true, toTwipsX(frameGeometry().width())));
        return;
    }
    if (windowState() & Qt::WindowMaximized) return;
    VEYRA_STEP(procedure, {
        const std::optional<int> width = fixedModeWidth(outerWidth);
        // The tab's client height with the frame as it is now (none until the window manager has
        // framed the window).
        const int height = m_tabClientHeight != 0
                               ? m_tabClientHeight + toTwipsY(frameGeometry().height() - this->height())
                               : outerHeight;
        if (width || height != outerHeight) setOuterSize(width.value_or(outerWidth), height);
    });
}

// ---- Handlers ----

void PrefsWindow::setSaveEnabled(bool on) {
    control(Ctl::btnSave)->setEnabled(on);
}

void PrefsWindow::onControlChanged(const Control &row) {
    const Ctl id = *row.id;
    if (!m_filling) m_unshownValues.reset(prefs::indexOf(id));
    const QByteArray procedure =
        QByteArray(row.name) + (row.kind == Kind::TextBox || row.kind == Kind::Slider ? "_Change" : "_Click");
    const auto checked = [this, id] {
        return control<QCheckBox>(id)->checkState() == Qt::Checked ? QStringLiteral("1")
                                                                   : QStringLiteral("0");
    };
    switch (row.handler) {
        case Handler::Save:
            onSaveClicked();
            return;
        case Handler::Close:
            onCloseClicked();
            return;
        case Handler::Help:
            onHelp();
            return;
        case Handler::ChooseOpenFile:
            chooseFileFor(Ctl::txtOpenFile, procedures::planetPrefs::btnOpenFile_Click);
            return;
        case Handler::ChooseDefaultEditor:
            chooseFileFor(Ctl::txtDefaultEditor, procedures::planetPrefs::btnDefaultEditor_Click);
            return;
        case Handler::Update:
            trappedVoid(procedures::planetPrefs::btnUpdate_Click, [this] { Q_EMIT latestPageRequested(); });
            return;
        case Handler::Facebook:
            trappedVoid(procedures::planetPrefs::btnFacebook_Click,
                        [this] { Q_EMIT facebookPageRequested(); });
            return;
        case Handler::Donate:
            offerDonationPage();
            return;
        case Handler::PrefsFont:
            choosePrefsFont(this);
            // The captions fit the new font; a scaled layout has its own font sizes.
            if (!m_resizingEnabled) fitCaptions(*this);
            return;
        case Handler::EnableResizing:
            onEnableResizingClicked();
            return;
        case Handler::AboutDebugInfo:
            trappedVoid(procedures::planetPrefs::btnAboutDebugInfo_Click,
                        [] { dialogs::messageBox(QStringLiteral("The debug mode is not yet enabled.")); });
            return;
        default:
            break;
    }

    setSaveEnabled(true);
    trappedVoid(Procedure{procedure.constData(), holders::planetPrefs}, [&] {
        if (m_filling) {
            // Filling the window shows the settings; it leaves the widget and the settings as they are,
            // also where a control shows a value only roughly (a lock value of 2, a wheel direction
            // that is neither up nor down, a widget hidden for the screen's orientation).
            if (row.handler == Handler::PreventDragging && checked() == QLatin1String("1"))
                putPlanetPositionInBoxes();
            if (row.handler == Handler::Debug) onDebug();
            if (row.handler == Handler::WidgetPosition) onWidgetPosition();
            return;
        }
        switch (row.handler) {
            case Handler::ShowTaskbar:
                setSetting(Key::showTaskbar, checked(), ChangeOrigin::Preferences);
                break;
            case Handler::BalloonTooltips:
                setSetting(Key::enableBalloonTooltips, checked(), ChangeOrigin::Preferences);
                break;
            case Handler::IgnoreMouse:
                setSetting(Key::ignoreMouse, checked(), ChangeOrigin::Preferences);
                break;
            case Handler::PreventDragging:
                onPreventDragging();
                break;
            case Handler::WidgetHidden:
                onWidgetHidden();
                break;
            case Handler::AspectHidden:
                onAspectHidden();
                break;
            case Handler::Debug:
                onDebug();
                break;
            case Handler::WidgetPosition:
                onWidgetPosition();
                break;
            case Handler::WheelDirection:
                trappedVoid(procedures::cwPlanet::ZoomDirection,
                            [&] { m_state.setZoomDirection(control<QComboBox>(id)->currentText()); });
                break;
            case Handler::GaugeSize: {
                auto *slider = control<QSlider>(id);
                // The planet is drawn no larger than this: the slider stops there instead of showing
                // a size the planet does not take (and Save storing it).
                if (slider->value() > kLargestGaugeSize) {
                    slider->setValue(kLargestGaugeSize);
                    break;
                }
                trappedVoid(procedures::cwPlanet::Zoom, [&] { m_state.setZoom(slider->value() / 100.0); });
                break;
            }
            case Handler::Opacity: {
                const int position = control<QSlider>(id)->value();
                m_state.setOpacity(position / 100.0);
                // The slider acts at once: the planet repaints at the new opacity while it moves.
                setSetting(Key::opacity, QString::number(position), ChangeOrigin::Preferences);
                break;
            }
            default:
                break;
        }
    });
}

void PrefsWindow::putPlanetPositionInBoxes() {
    const QRect planet = m_planetGeometry();
    const bool landscape = programState().screenOrientation == QLatin1String("landscape");
    control<QLineEdit>(landscape ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)
        ->setText(QString::number(planet.left()));
    control<QLineEdit>(landscape ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)
        ->setText(QString::number(planet.top()));
}

void PrefsWindow::onPreventDragging() {
    const bool locked = control<QCheckBox>(Ctl::chkPreventDragging)->checkState() == Qt::Checked;
    const Procedure &procedure = procedures::planetPrefs::chkPreventDragging_Click;
    if (locked) {
        VEYRA_STEP(procedure, m_state.setLocked(true));
        setSetting(Key::preventDragging, QStringLiteral("1"), ChangeOrigin::Preferences);
        VEYRA_STEP(procedure, putPlanetPositionInBoxes());
    } else {
        VEYRA_STEP(procedure, m_state.setLocked(false));
        setSetting(Key::preventDragging, QStringLiteral("0"), ChangeOrigin::Preferences);
        const bool landscape = programState().screenOrientation == QLatin1String("landscape");
        control<QLineEdit>(landscape ? Ctl::txtLandscapeHoffset : Ctl::txtPortraitHoffset)->clear();
        control<QLineEdit>(landscape ? Ctl::txtLandscapeVoffset : Ctl::txtPortraitYoffset)->clear();
    }
}

void PrefsWindow::onWidgetHidden() {
    const bool hidden = control<QCheckBox>(Ctl::chkWidgetHidden)->checkState() == Qt::Checked;
    trappedVoid(procedures::cwPlanet::Hidden, [&] { m_state.setHidden(hidden); });
    Q_EMIT revealTimerRequested(hidden);
    settings().widgetHidden(hidden, ChangeOrigin::Preferences);
}

void PrefsWindow::onAspectHidden() {
    const int chosen = control<QComboBox>(Ctl::cmbAspectHidden)->currentIndex();
    const QString &orientation = programState().screenOrientation;
    const bool hidden = (orientation == QLatin1String("portrait") && chosen == 1) ||
                        (orientation == QLatin1String("landscape") && chosen == 2);
    trappedVoid(procedures::cwPlanet::Hidden, [&] { m_state.setHidden(hidden); });
}

void PrefsWindow::onDebug() {
    const bool on = control<QComboBox>(Ctl::cmbDebug)->currentIndex() != 0;
    const Procedure &procedure = procedures::planetPrefs::cmbDebug_Click;
    auto *editor = control<QLineEdit>(Ctl::txtDefaultEditor);
    // With debugging off the example shows only as the box's hint, so the stored editor path is never
    // replaced by the example on the next Save. The window opens on what is stored (or nothing): the
    // hint comes only with the user's own choice of "Debug OFF", so it is never taken for a stored path.
    if (on) VEYRA_STEP(procedure, editor->setText(setting(Key::defaultEditor)));
    VEYRA_STEP(procedure, editor->setPlaceholderText(
                              on || m_filling ? QString() : QString::fromLatin1(prefs::kEditorExample)));
    for (const Ctl id : {Ctl::txtDefaultEditor, Ctl::lblDebug_7, Ctl::btnDefaultEditor, Ctl::lblDebug_9})
        VEYRA_STEP(procedure, control(id)->setEnabled(on));
}

void PrefsWindow::onWidgetPosition() {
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

QString PrefsWindow::storedForm(Ctl id) const {
    QWidget *widget = control(id);
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        switch (check->checkState()) {
            case Qt::Unchecked:
                return QStringLiteral("0");
            case Qt::Checked:
                return QStringLiteral("1");
            case Qt::PartiallyChecked:
                return QStringLiteral("2");
        }
    }
    if (auto *list = qobject_cast<QComboBox *>(widget)) return QString::number(list->currentIndex());
    if (auto *slider = qobject_cast<QSlider *>(widget)) return QString::number(slider->value());
    if (auto *box = qobject_cast<QLineEdit *>(widget)) return box->text();
    return QString();
}

void PrefsWindow::onSaveClicked() {
    trappedVoid(procedures::planetPrefs::btnSave_Click, [this] {
        // What Save stores: every control's value, but a stored value its control could not show stays
        // as it is until the user sets the control.
        QList<QPair<const Control *, QString>> values;
        for (const Control &row : prefs::controls()) {
            if (!row.setting || m_unshownValues.test(prefs::indexOf(*row.id))) continue;
            values.append({&row, storedForm(*row.id)});
        }
        const auto savedValue = [&values](Key key) {
            for (const auto &[row, value] : values)
                if (*row->setting == key) return value;
            return setting(key);
        };
        QList<SavedValue> written;
        for (const Key key : prefs::savedKeys()) {
            // Text as typed comes back exactly at the next start, quotes and blanks at its ends
            // included; the numbers and flags of the other keys are written as they are.
            const bool typed =
                std::any_of(prefs::controls().begin(), prefs::controls().end(), [key](const Control &row) {
                    return row.setting == key && (row.kind == Kind::TextBox || row.kind == Kind::ReadOnlyBox);
                });
            written.append({key, savedValue(key), typed});
        }
        const auto cannotSave = [](const QString &what) {
            dialogs::messageBox(
                QStringLiteral("The settings could not be saved: %1. Nothing was changed.").arg(what),
                dialogs::Buttons::Ok, dialogs::Icon::Warning);
        };

        // All or nothing: until both the file and the start with the desktop are written, the settings,
        // the widget and the window's edits stay as they were, and Save stays enabled to try again.
        switch (settings().save(written, ChangeOrigin::Preferences)) {
            case SaveResult::Saved:
                break;
            case SaveResult::FileNotWritten:
                cannotSave(QStringLiteral("the file %1 cannot be written")
                               .arg(QDir::toNativeSeparators(settings().location().file)));
                return;
            case SaveResult::StartupNotSet:
                cannotSave(QStringLiteral("the start with the desktop cannot be set"));
                return;
        }

        for (const auto &[row, value] : values) rememberShown(*row->id);
        setPrefsTooltips(m_controls);
        Q_EMIT saved();
        activateWindow();
        setSaveEnabled(false);
    });
}

void PrefsWindow::onCloseClicked() {
    trappedVoid(procedures::planetPrefs::btnCancel_Click, [this] {
        setSaveEnabled(false);
        Q_EMIT closeRequested();
    });
}

// ---- Position ----

void PrefsWindow::readPosition() {
    trappedVoid(procedures::Module1::readPrefsPosition, [this] {
        const QString x = readSetting(FileKey::formXPos);
        const QString y = readSetting(FileKey::formYPos);
        const ProgramState &state = programState();
        const double left = !x.isEmpty()
                                ? numericValue(x)
                                : state.screenWidthTwips / 2.0 - toTwipsX(frameGeometry().width()) / 2.0;
        const double top = !y.isEmpty()
                               ? numericValue(y)
                               : state.screenHeightTwips / 2.0 - toTwipsY(frameGeometry().height()) / 2.0;
        const QPoint place =
            placeOnScreen(left, top, toTwipsX(frameGeometry().width()), toTwipsY(frameGeometry().height()),
                          state.screenWidthTwips, state.screenHeightTwips);
        move(toPixelsX(place.x()), toPixelsY(place.y()));
    });
}

void PrefsWindow::writePosition() {
    trappedVoid(
        procedures::Module1::writePrefsPosition,
        [this] {
            if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
            writeSetting(FileKey::formXPos, QString::number(toTwipsX(x())));
            writeSetting(FileKey::formYPos, QString::number(toTwipsY(y())));
        },
        true);
}

// ---- Mouse ----

void PrefsWindow::closeEvent(QCloseEvent *event) {
    event->accept();
    Q_EMIT closeRequested();
}

void PrefsWindow::mousePressEvent(QMouseEvent *event) {
    // A press a control left unhandled comes up to the window too; only the bare background counts.
    if (event->button() == Qt::RightButton && !childAt(event->position().toPoint())) showPopupMenu();
}

void PrefsWindow::showPopupMenu() {
    m_popup->popup(QCursor::pos());
}

bool PrefsWindow::isPopupTarget(QObject *watched) const {
    const auto *row = m_rows.value(qobject_cast<QWidget *>(watched));
    if (!row) return false;
    if (row->id == Ctl::fraPosition) return false;
    return row->kind == Kind::Panel || row->kind == Kind::InnerFrame || row->kind == Kind::TextArea;
}

bool PrefsWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *text = control<QPlainTextEdit>(Ctl::txtAboutText);
    if (text && widget == text->viewport()) widget = text;
    const Control *row = m_rows.value(widget);
    if (!row) return QWidget::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (row->kind == Kind::TabPicture) {
            for (const prefs::Tab &tab : prefs::tabs())
                if (tab.picture == row->id) {
                    QWidget *down = control(tab.pictureDown);
                    down->show();
                    down->raise();
                }
            return true;
        }
        if (row->kind == Kind::TabLabel) return true;
        if (mouse->button() == Qt::RightButton) {
            // A press on a control that the control left unhandled (a label, a disabled button, the
            // margin of a check box) passes up to its frame: it opens nothing there.
            const bool direct = widget == text || !widget->childAt(mouse->position().toPoint());
            if (direct && isPopupTarget(widget)) showPopupMenu();
            // The Position panel's margin and the tab frames show nothing, and do not pass it on.
            return row->kind != Kind::Label;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && row->kind == Kind::TabPicture) {
        for (const prefs::Tab &tab : prefs::tabs())
            if (tab.picture == row->id) chooseTab(QLatin1String(tab.name));
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && row->kind == Kind::LinkLabel) {
        onGitHubDoubleClick();
        return true;
    } else if (event->type() == QEvent::KeyPress && row->kind == Kind::LinkLabel) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onGitHubDoubleClick();
            return true;
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
               row->kind == Kind::LinkLabel) {
        // The link is underlined while it has the focus, so that a keyboard user sees where Enter goes.
        QFont font = widget->font();
        font.setUnderline(event->type() == QEvent::FocusIn);
        widget->setFont(font);
    } else if (event->type() == QEvent::MouseMove &&
               (row->kind == Kind::LinkLabel || row->id == Ctl::fraDefaultEditor) &&
               pointerDirectlyOver(widget, static_cast<QMouseEvent *>(event))) {
        auto *link = control<QLabel>(Ctl::lblGitHub);
        QPalette colours = link->palette();
        colours.setColor(
            QPalette::WindowText,
            platform::colourFromWindows(row->kind == Kind::LinkLabel ? platform::highlightColour()
                                                                     : platform::buttonTextColour()));
        link->setPalette(colours);
    } else if (row->id == Ctl::fraScrollbarCover &&
               (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // The pointer came straight onto the cover: the scroll bar under it shows.
        widget->hide();
    } else if (row->kind == Kind::TabLabel && event->type() == QEvent::MouseButtonRelease) {
        return true;
    } else if (row->kind == Kind::TextArea && watched == text &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // The scroll bar shows while the pointer is over the text.
        control(Ctl::fraScrollbarCover)->setVisible(event->type() == QEvent::Leave);
    }
    return QWidget::eventFilter(watched, event);
}

void PrefsWindow::onGitHubDoubleClick() {
    openConfirmedPage(
        QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"),
        QStringLiteral("source"));
}

void PrefsWindow::onHelp() {
    trappedVoid(procedures::planetPrefs::btnHelp_Click, [this] { Q_EMIT helpRequested(); });
}

void PrefsWindow::chooseFileFor(Ctl boxId, const Procedure &procedure) {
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

void PrefsWindow::loadAboutText() {
    trappedVoid(procedures::planetPrefs::loadPrefsAboutText, [this] {
        showVersion(control<QLabel>(Ctl::lblMajorVersion), control<QLabel>(Ctl::lblMinorVersion),
                    control<QLabel>(Ctl::lblRevisionNum));
        loadFileIntoTextBox(control<QPlainTextEdit>(Ctl::txtAboutText), aboutTextFile(), false);
    });
}

}  // namespace veyra
