#include "prefs/prefs_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/screen_measure.h"
#include "prefs/balloon_tooltips.h"
#include "prefs/control_builder.h"
#include "prefs/panel_scroll.h"
#include "prefs/prefs_access.h"
#include "prefs/prefs_fit.h"
#include "prefs/prefs_font.h"
#include "prefs/prefs_geometry.h"
#include "prefs/prefs_pages.h"
#include "prefs/prefs_placement.h"
#include "prefs/prefs_popup.h"
#include "prefs/prefs_resize.h"
#include "prefs/prefs_theme.h"
#include "prefs/tab_strip.h"
#include "prefs/tooltips.h"
#include "prefs/window_sizing.h"
#include "settings/settings_file.h"
#include "settings/widget_state.h"

namespace veyra {

using prefs::Control;
using prefs::Ctl;
using prefs::Handler;
using prefs::Kind;
using prefs::place;
using prefs::setLeft;
using prefs::setTop;
using prefs::toPixelsX;
using prefs::toPixelsY;
using prefs::toTwipsX;
using prefs::toTwipsY;
using prefs::twipsOf;

namespace {

constexpr int kPositionIntervalMs = 10000;
constexpr int kLeftEdge = 240;
constexpr int kPanelTop = 1150;
// The window's own border on each side, in twips, as the layout of the tab row expects it.
constexpr int kBorderTwips = 60;

}  // namespace

PrefsWindow::PrefsWindow(WidgetState &state, Settings &settings, const platform::ScreenMeasure &screen,
                         std::function<QRect()> planetGeometry)
    : m_state(state), m_settings(settings), m_screen(screen), m_planetGeometry(std::move(planetGeometry)) {
    prefs::setScreenTwipsPerPixel(screen.twipsPerPixelX, screen.twipsPerPixelY);
    setObjectName(QStringLiteral("planetPrefs"));
    setWindowTitle(QStringLiteral("Veyra Preferences"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_positionTimer = new QTimer(this);
    m_positionTimer->setObjectName(QStringLiteral("positionTimer"));
    m_positionTimer->setInterval(kPositionIntervalMs);
    connect(m_positionTimer, &QTimer::timeout, this, [this] { writePosition(); });
    m_sizing = std::make_unique<prefs::WindowSizing>(
        *this, [this] { return m_loaded; },
        [this](int outerWidthTwips) { m_theme->loadHigherResImages(false, true, outerWidthTwips); });
    applyStoredFont();
    m_sizing->setClientSize(8970, 10650);
    prefs::buildControls(*this, m_controls, m_rows);
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        const Kind kind = it.value()->kind;
        // Right presses on the panels and frames open the popup menu or are kept from it.
        if (kind == Kind::Panel || kind == Kind::InnerFrame || kind == Kind::TabFrame ||
            kind == Kind::LinkLabel)
            it.key()->installEventFilter(this);
        if (kind == Kind::TextArea) {
            it.key()->installEventFilter(this);
            qobject_cast<QPlainTextEdit *>(it.key())->viewport()->installEventFilter(this);
        }
    }
    for (const Ctl id : {Ctl::fraDefaultEditor, Ctl::fraScrollbarCover})
        control(id)->installEventFilter(this);
    m_tabs = new prefs::TabStrip(*this, m_controls);
    QList<QWidget *> tabRow;
    for (const prefs::Tab &tab : prefs::tabs()) tabRow.append(control(tab.frame));
    m_scroller = new prefs::PanelScroller(*this, tabRow);
    connect(m_tabs, &prefs::TabStrip::tabChosen, this, &PrefsWindow::chooseTab);
    makePages();
    for (const Control &row : prefs::controls())
        if (row.id) connectHandler(row, control(*row.id));
    m_theme = std::make_unique<PrefsTheme>(this);
    m_popup = new PrefsPopupMenu(this, *m_theme);
    connect(m_popup, &PrefsPopupMenu::aboutRequested, this, [this] {
        trappedVoid(procedures::Module1::aboutClickEvent, [this] { Q_EMIT aboutRequested(); });
    });
    connect(m_popup, &PrefsPopupMenu::closeRequested, this, &PrefsWindow::onCloseClicked);
    m_theme->onMenuChanged = [this] { m_popup->mirrorTheme(); };
    installHelpBalloons(m_controls, this);
    installKeyboardAccess(*this, m_controls,
                          {[this](int step) { m_tabs->chooseNeighbour(step); },
                           [this](QPoint at) { m_popup->popup(at); }, [this] { onCloseClicked(); }});
    m_tabs->setTabStop(Ctl::fraGeneralButton);
    // The read-only About text takes a Tab stop: its caret is the mark that it has the focus.
    control<QPlainTextEdit>(Ctl::txtAboutText)
        ->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Whatever has the focus shows it, from the moment the window opens and also after a click, not
    // only once a key has moved the focus: the styles draw their focus marks only in that case.
    setAttribute(Qt::WA_KeyboardFocusChange);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == this && !testAttribute(Qt::WA_KeyboardFocusChange)) {
            setAttribute(Qt::WA_KeyboardFocusChange);
            now->update();
        }
    });
    formLoad();
    connect(&m_settings, &Settings::changed, this, &PrefsWindow::followSetting);
}

PrefsWindow::~PrefsWindow() {
    // The style keeps what it draws for a control in the pixmap cache under the control's palette, and
    // the palettes this window gave its controls die with it: no later window draws from those pixmaps
    // again, and left there they would pile up with every open and Close.
    QPixmapCache::clear();
}

void PrefsWindow::makePages() {
    m_pageContext.reset(new prefs::PageContext{*this, m_controls, m_binder, m_settings, m_state, m_screen,
                                               m_planetGeometry, [this] { return resizingEnabled(); },
                                               [this](const QFont &font) {
                                                   setFont(font);
                                                   growLayout();
                                               }});
    m_pages = prefs::makePages(*m_pageContext);
    for (const auto &page : m_pages) {
        connect(page.get(), &prefs::PrefsPage::revealTimerRequested, this,
                &PrefsWindow::revealTimerRequested);
        connect(page.get(), &prefs::PrefsPage::latestPageRequested, this, &PrefsWindow::latestPageRequested);
        connect(page.get(), &prefs::PrefsPage::facebookPageRequested, this,
                &PrefsWindow::facebookPageRequested);
    }
}

prefs::PrefsPage *PrefsWindow::pageOf(const Control &row) const {
    for (std::optional<Ctl> container = row.parent; container; container = prefs::row(*container).parent)
        for (const auto &page : m_pages)
            if (page->tab().panel == *container) return page.get();
    return nullptr;
}

QMenu *PrefsWindow::popupMenu() const {
    return m_popup;
}

bool PrefsWindow::resizingEnabled() const {
    return m_sizing->resizingEnabled();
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
    disconnect(&m_settings, nullptr, this, nullptr);
    m_positionTimer->stop();
    m_theme->themeTimer().stop();
    m_popup->hide();
    hide();
}

void PrefsWindow::showAsFresh() {
    show();
    readPosition();
    control<QCheckBox>(Ctl::chkEnableResizing)->setText(QStringLiteral("Enable Corner Resizing"));
    // The box's new caption is longer than the one the window was fitted with.
    growLayout();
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
        const platform::ScreenMeasure &state = m_screen;
        int left = prefs::screenTwipsX(window->x());
        int top = prefs::screenTwipsY(window->y());
        const int width = prefs::screenTwipsX(window->frameGeometry().width());
        const QRect planet = m_planetGeometry();
        const int tpp = state.twipsPerPixelX;
        // With no stored place, a planet near the right edge gets the window on its left.
        if (left == 0 && (planet.left() + planet.width()) * tpp + 200 + width > state.screenWidthTwips)
            left = planet.left() * tpp - (width + 200);
        if (left < 0) left = 0;
        if (top < 0) top = 0;
        window->move(prefs::screenPixelsX(left), prefs::screenPixelsY(top));
        window->show();
        window->keepOnScreen();
        window->raise();
        window->activateWindow();
    });
}

void PrefsWindow::keepOnScreen() {
    m_sizing->keepOnScreen();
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
        if (m_loaded) m_sizing->fitToSize();
        if (m_centred) {
            const platform::ScreenMeasure &state = m_screen;
            const QPoint centred = centredWindowPlace(frameGeometry().size(),
                                                      QRect(0, 0, state.screenWidthPx, state.screenHeightPx));
            move(m_centred & Qt::Horizontal ? centred.x() : x(),
                 m_centred & Qt::Vertical ? centred.y() : y());
        }
        keepOnScreen();
    }
    if (m_undoWhenFramed && isVisible() && frameGeometry() != geometry() &&
        !(windowState() & refusedWindowStates(resizingEnabled())))
        undoRefusedState();
    return handled;
}

void storeStartupTheme(Settings &settings) {
    VEYRA_STEP(procedures::planetPrefs::setThemeShade,
               settings.prefsTheme(settings.prefsTheme(), ChangeOrigin::Program));
}

// ---- Building ----

void PrefsWindow::applyStoredFont() {
    // The stored font is the window's from the start, so that every label is measured in it.
    const QFont font = prefsFont(m_settings);
    setFont(font);
    // The layout grows with the font before anything is placed, so that every control takes its room
    // in it from the start.
    prefs::setLayoutGrowth(prefs::growthForFont(font));
}

void PrefsWindow::connectHandler(const Control &row, QWidget *widget) {
    if (row.handler == Handler::None) return;
    const auto changed = [this, &row] { onControlChanged(row); };
    if (row.kind == Kind::Button) {
        connect(qobject_cast<QPushButton *>(widget), &QPushButton::clicked, this, changed);
    } else if (const prefs::ControlAdapter *adapter = prefs::adapterFor(row.kind)) {
        adapter->onChanged(widget, this, changed);
    }
}

// ---- Loading ----

void PrefsWindow::formLoad() {
    trappedVoid(procedures::planetPrefs::Form_Load, [this] {
        m_sizing->reset();
        m_laidOutTab = nullptr;
        m_loaded = true;
        readPosition();
        setFrameHeights();
        setPrefsTooltips(m_controls);
        populateLists();
        m_binder.fill([this](Ctl id) {
            for (const auto &page : m_pages) page->filled(id);
        });
        // Filling the controls counts as changing them: the window opens with Save enabled.
        setSaveEnabled(true);
        m_theme->adjustPrefsTheme();
        positionFramesButtons();
        showLastTab();
        for (const auto &page : m_pages)
            if (auto *about = dynamic_cast<prefs::AboutPage *>(page.get())) about->loadAboutText();
        growLayout();
    });
}

void PrefsWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_placeWithFrame = frameGeometry() == geometry();
    // The place is stored only while there is one to see.
    if (m_loaded) m_positionTimer->start();
}

void PrefsWindow::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Refused after the fact: the window manager may change the state without asking.
    if (windowState() & refusedWindowStates(resizingEnabled()))
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~refusedWindowStates(resizingEnabled()));
                // Without its frame the window's size and place are still the state's.
                if (m_plainPlace && frameGeometry() == geometry())
                    m_undoWhenFramed = true;
                else
                    undoRefusedState();
            },
            Qt::QueuedConnection);
}

void PrefsWindow::undoRefusedState() {
    m_undoWhenFramed = false;
    if (m_loaded) m_sizing->fitToSize();
    if (m_plainPlace) move(*m_plainPlace);
    keepOnScreen();
}

void PrefsWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    static constexpr Qt::WindowStates kStates =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (isVisible() && !m_undoWhenFramed && !(windowState() & kStates) && frameGeometry() != geometry())
        m_plainPlace = pos();
}

void PrefsWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    // Shown again, the window may be elsewhere: a refused state then brings it back to its new place.
    m_plainPlace.reset();
    m_undoWhenFramed = false;
    m_positionTimer->stop();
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

void PrefsWindow::followSetting(Key key, ChangeOrigin origin) {
    // The window's own changes are shown already, and its binder has noted them as they were stored.
    if (!m_loaded || origin == ChangeOrigin::Preferences) return;
    m_binder.follow(key, [this](Ctl id) {
        for (const auto &page : m_pages) page->filled(id);
    });
}

void PrefsWindow::positionFramesButtons() {
    trappedVoid(procedures::planetPrefs::positionPrefsFramesButtons, [this] {
        const QRect aboutButton = twipsOf(control(Ctl::fraAboutButton));
        const int rightEdge = aboutButton.left() + aboutButton.width();
        const int contentWidth = rightEdge - kLeftEdge;
        setLeft(control(Ctl::fraScrollbarCover), rightEdge - 690);
        m_sizing->setClientSize(layoutClientWidth(), twipsOf(this).height());
        for (const prefs::Tab &tab : prefs::tabs()) {
            setTop(control(tab.frame), -15);
            QWidget *panel = control(tab.panel);
            place(panel, kLeftEdge, kPanelTop, contentWidth, twipsOf(panel).height());
        }
        m_tabs->clear();
        control(Ctl::fraGeneral)->show();
        control<QFrame>(Ctl::fraGeneralButton)->setFrameShape(QFrame::Box);
        m_tabs->setTabStop(Ctl::fraGeneralButton);

        QWidget *cancel = control(Ctl::btnCancel);
        QWidget *save = control(Ctl::btnSave);
        const QRect window = twipsOf(control(Ctl::fraWindow));
        setLeft(cancel, window.left() + window.width() - twipsOf(cancel).width());
        setLeft(save, twipsOf(cancel).left() - twipsOf(save).width() - 50);
        setLeft(control(Ctl::btnHelp), kLeftEdge);
    });
}

int PrefsWindow::layoutClientWidth() const {
    const QRect aboutButton = twipsOf(control(Ctl::fraAboutButton));
    return aboutButton.left() + aboutButton.width() + 315 - 2 * kBorderTwips;
}

void PrefsWindow::setFrameHeights() {
    trappedVoid(procedures::planetPrefs::setframeHeights, [this] {
        if (!m_sizing->resizingEnabled()) {
            for (const prefs::Tab &tab : prefs::tabs()) {
                QWidget *panel = control(tab.panel);
                const QRect r = twipsOf(panel);
                place(panel, r.left(), r.top(), r.width(), tab.contentHeight + roomGivenBelow(*panel));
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
        // Corner resizing scales the whole layout, not the part a scrolled viewport showed: the window
        // takes the layout's full size, and a smaller one the user or the screen gives it scales it down.
        QSize client;
        if (m_scroller->isScrolling() && m_laidOutTab) {
            m_sizing->setTabClientWidth(0);
            m_scroller->stop();
            // The asterisk line and the box back beside the buttons, fitted there (the box has a new
            // caption).
            for (const Ctl id : {Ctl::lblAsterix, Ctl::chkEnableResizing})
                setLeft(control(id), prefs::designedTwips(control(id)).left());
            placeSaveAndClose(twipsOf(control(m_laidOutTab->panel)).right() + 1);
            growLayout();
            QWidget *help = control(Ctl::btnHelp);
            m_sizing->setClientSize(layoutClientWidth(), twipsOf(help).top() + twipsOf(help).height() + 200);
            client = prefs::toPixels(twipsOf(this)).size();
        }
        m_sizing->recordLayout(client);
        // The window may already have a size other than the layout's (its ratio, the screen): the
        // controls take it.
        if (!client.isEmpty()) m_sizing->fitToSize();
    });
}

// ---- Tabs ----

void PrefsWindow::showLastTab() {
    trappedVoid(procedures::planetPrefs::showLastTab, [this] {
        const QString &last = m_settings.lastSelectedTab();
        // The tab is chosen again as it was stored; only a tab the user chooses is written.
        if (prefs::findTab(last)) selectTab(last, false);
    });
}

QString PrefsWindow::shownTab() const {
    return m_tabs->shownTab();
}

void PrefsWindow::chooseTab(const QString &tabName) {
    selectTab(tabName, true);
}

void PrefsWindow::selectTab(const QString &tabName, bool store) {
    const prefs::Tab *tab = prefs::findTab(tabName);
    if (!tab) return;
    trappedVoid(procedures::planetPrefs::picButtonMouseUpEvent, [this, tab, store] {
        QWidget *save = control(Ctl::btnSave);
        QWidget *cancel = control(Ctl::btnCancel);
        QWidget *help = control(Ctl::btnHelp);
        for (QWidget *button : {save, cancel, help}) button->hide();
        const QString name = QLatin1String(tab->name);
        if (store)
            m_binder.storeAndWriteNow(Key::lastSelectedTab, name);
        else
            m_binder.storeNow(Key::lastSelectedTab, name);
        m_tabs->show(*tab);

        layOutTab(*tab);
        const bool about = name == QLatin1String("about");
        control(Ctl::lblAsterix)->setVisible(!about);
        control(Ctl::chkEnableResizing)->setVisible(about);
    });
}

void PrefsWindow::layOutTab(const prefs::Tab &tab) {
    m_laidOutTab = &tab;
    QWidget *save = control(Ctl::btnSave);
    QWidget *cancel = control(Ctl::btnCancel);
    QWidget *help = control(Ctl::btnHelp);
    QWidget *panel = control(tab.panel);
    const QRect panelTwips = twipsOf(panel);
    const bool resizing = m_sizing->resizingEnabled();
    // A panel larger than the screen leaves room for shows the part of it that fits and scrolls, so that
    // the tab row and the buttons stay on the screen: across where the grown layout is wider than the
    // screen, down where it is taller.
    const int fullWidth = layoutClientWidth();
    const int rightMargin = fullWidth - panelTwips.left() - panelTwips.width();
    const int roomWidth = m_sizing->roomForClientWidth();
    const bool narrow = !resizing && roomWidth > 0 && fullWidth > roomWidth;
    const int shownWidth =
        narrow ? qMax(toTwipsX(1), roomWidth - panelTwips.left() - rightMargin) : panelTwips.width();
    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The sideways scroll bar lies in the gap between the panel and the buttons.
    const int gap = narrow ? qMax(150, toTwipsY(barExtent + 6)) : 150;
    // Where the window is narrower than its layout, the asterisk line goes on a line of its own below the
    // buttons, which the narrower row leaves no room for.
    int noteRow = 0;
    if (narrow) {
        placeNoteRow(false, 0, shownWidth);
        noteRow = qMax(twipsOf(control(Ctl::lblAsterix)).height(),
                       twipsOf(control(Ctl::chkEnableResizing)).height()) +
                  100;
    }
    const int below = gap + twipsOf(help).height() + noteRow + 200;
    int shownHeight = panelTwips.height();
    const int room = m_sizing->roomForClientHeight();
    if (!resizing && room > 0 && panelTwips.top() + shownHeight + below > room)
        shownHeight = qMax(toTwipsY(1), room - panelTwips.top() - below);
    m_scroller->show(panel,
                     resizing ? QSize() : QSize(narrow ? toPixelsX(shownWidth) : 0, toPixelsY(shownHeight)));
    const int rowTop = panelTwips.top() + shownHeight + gap;
    for (QWidget *button : {save, cancel, help}) {
        setTop(button, rowTop);
        button->show();
    }
    // Close at the right edge of what shows of the panel, Save beside it.
    if (!resizing) placeSaveAndClose(panelTwips.left() + shownWidth);
    if (narrow) {
        setTop(control(Ctl::lblAsterix), rowTop + twipsOf(help).height() + 100);
        setTop(control(Ctl::chkEnableResizing), rowTop + twipsOf(help).height() + 100);
    } else {
        placeNoteRow(true, rowTop, 0);
    }
    if (!resizing) {
        // The client area ends 200 twips below the last row; the size is known before the window takes
        // it, so that the resize keeps it.
        const int clientHeight = rowTop + twipsOf(help).height() + noteRow + 200;
        m_sizing->setTabClientHeight(clientHeight);
        m_sizing->setTabClientWidth(narrow ? roomWidth : 0);
        m_sizing->setClientSize(narrow ? roomWidth : fullWidth, clientHeight);
        m_scroller->reapply();
    }
}

void PrefsWindow::placeSaveAndClose(int rightEdge) {
    QWidget *save = control(Ctl::btnSave);
    QWidget *cancel = control(Ctl::btnCancel);
    setLeft(cancel, rightEdge - twipsOf(cancel).width());
    setLeft(save, twipsOf(cancel).left() - twipsOf(save).width() - 50);
}

void PrefsWindow::placeNoteRow(bool fromTable, int top, int width) {
    for (const Ctl id : {Ctl::lblAsterix, Ctl::chkEnableResizing}) {
        QWidget *widget = control(id);
        if (fromTable) {
            // Left where the table puts it (or corner resizing scaled it); the fitting of captions sizes it.
            if (!m_sizing->resizingEnabled()) setLeft(widget, prefs::designedTwips(widget).left());
            setTop(widget, top);
            continue;
        }
        const int widthPx = toPixelsX(width);
        QSize size;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QFontMetrics metrics = label->fontMetrics();
            const int line = metrics.horizontalAdvance(label->text()) + 4;
            label->setWordWrap(line > widthPx);
            size = line > widthPx ? QSize(widthPx, label->heightForWidth(widthPx))
                                  : QSize(line, metrics.height());
        } else {
            size = QSize(qMin(widthPx, widget->sizeHint().width()),
                         qMax(widget->sizeHint().height(), widget->fontMetrics().height()));
        }
        prefs::placeInPixels(widget, QRect(QPoint(toPixelsX(kLeftEdge), toPixelsY(top)), size));
    }
}

void PrefsWindow::growLayout() {
    // A font larger than the designed one grows the layout by its whole factor; where the screen has no
    // room for the grown window, its panel scrolls.
    placeNoteRow(true, twipsOf(control(Ctl::lblAsterix)).top(), 0);
    growAndFitCaptions(*this, prefs::growthForFont(font()));
    // Only a tab chosen by name has set the window's height; a window that shows General for an unknown
    // name keeps the height it was loaded with.
    if (m_laidOutTab) layOutTab(*m_laidOutTab);
}

// ---- Corner resizing ----

void PrefsWindow::onEnableResizingClicked() {
    auto *box = control<QCheckBox>(Ctl::chkEnableResizing);
    PrefsWindow *window = this;
    trappedVoid(procedures::planetPrefs::chkEnableResizing_Click, [&] {
        const bool on = box->checkState() == Qt::Checked;
        m_sizing->setResizingEnabled(on);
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

void PrefsWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_loaded) m_sizing->fitToSize();
}

// ---- Handlers ----

void PrefsWindow::setSaveEnabled(bool on) {
    control(Ctl::btnSave)->setEnabled(on);
}

void PrefsWindow::onControlChanged(const Control &row) {
    m_binder.userChanged(*row.id);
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
        case Handler::EnableResizing:
            onEnableResizingClicked();
            return;
        default:
            break;
    }
    prefs::PrefsPage *page = pageOf(row);
    if (row.kind == Kind::Button) {
        if (page) page->clicked(row);
        return;
    }
    setSaveEnabled(true);
    const QByteArray procedure =
        QByteArray(row.name) + (row.kind == Kind::TextBox || row.kind == Kind::Slider ? "_Change" : "_Click");
    trappedVoid(Procedure{procedure.constData(), holders::planetPrefs}, [&] {
        if (page) page->changed(row);
    });
}

void PrefsWindow::onSaveClicked() {
    trappedVoid(procedures::planetPrefs::btnSave_Click, [this] {
        // Until the settings are written Save stays enabled to try again.
        if (!m_binder.save()) return;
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

void PrefsWindow::onHelp() {
    trappedVoid(procedures::planetPrefs::btnHelp_Click, [this] { Q_EMIT helpRequested(); });
}

// ---- Position ----

void PrefsWindow::readPosition() {
    trappedVoid(procedures::Module1::readPrefsPosition, [this] {
        const QString x = readSetting(FileKey::formXPos);
        const QString y = readSetting(FileKey::formYPos);
        const platform::ScreenMeasure &state = m_screen;
        const auto pixels = [](const QString &twips, int perPixel) {
            return twips.isEmpty() ? std::nullopt
                                   : std::optional(numericValue(twips) / (perPixel > 0 ? perPixel : 15.0));
        };
        // A centred edge is centred again by the real frame once the window manager has put it round.
        m_centred = {};
        if (x.isEmpty()) m_centred |= Qt::Horizontal;
        if (y.isEmpty()) m_centred |= Qt::Vertical;
        move(storedWindowPlace(pixels(x, state.twipsPerPixelX), pixels(y, state.twipsPerPixelY),
                               frameGeometry().size(), platform::monitors(),
                               QRect(0, 0, state.screenWidthPx, state.screenHeightPx)));
    });
}

void PrefsWindow::writePosition() {
    trappedVoid(
        procedures::Module1::writePrefsPosition,
        [this] {
            if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
            writeSetting(FileKey::formXPos, QString::number(prefs::screenTwipsX(x())));
            writeSetting(FileKey::formYPos, QString::number(prefs::screenTwipsY(y())));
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
    if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *text = control<QPlainTextEdit>(Ctl::txtAboutText);
    if (text && widget == text->viewport()) widget = text;
    const Control *row = m_rows.value(widget);
    if (!row || static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
        return QWidget::eventFilter(watched, event);
    // A press on a control that the control left unhandled (a label, a disabled button, the margin of a
    // check box) passes up to its frame: it opens nothing there.
    const bool direct =
        widget == text || !widget->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (direct && isPopupTarget(widget)) showPopupMenu();
    // The Position panel's margin and the tab frames show nothing, and do not pass it on.
    return row->kind != Kind::Label;
}

}  // namespace veyra
