/*
 * Paints the preferences window in one of two shades, loads its tab pictures for that shade and a
 * size class, and keeps the captions and check marks of the three theme menu items. Menu clicks
 * store the chosen theme setting and then call setThemeShade, which paints, sets the check marks,
 * reloads the pictures and stores the setting again. In automatic mode a 10-second timer compares
 * the desktop's button face colour with the last one recorded and re-applies a shade only when
 * they differ. The size class in m_iconSize is set by loadHigherResImages and reused by every
 * later setThemeShade.
 */
#include "prefs/prefs_theme.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "core/error_report.h"
#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "prefs/control_kind.h"
#include "prefs/control_widgets.h"
#include "prefs/prefs_actions.h"
#include "prefs/prefs_controls.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"

namespace veyra {
namespace {

// Each VEYRA_STEP in this file is named by this one procedure, whichever function it runs in.
const Procedure &kSetThemeShade = procedures::planetPrefs::setThemeShade;

// QColor built from three components is fully opaque.
QColor colourOf(const Shade &shade) {
    return QColor(shade.red, shade.green, shade.blue);
}

void loadPicture(QWidget *window, prefs::Ctl control, const QString &file) {
    auto *picture = prefs::findUnder<QLabel>(window, control);
    // A picture control that is not found, a file that is absent or a file that loads as a null
    // pixmap all leave the control's current picture in place.
    if (!picture || !QFileInfo::exists(file)) return;
    const QPixmap pixmap = tabPicture(file, window->devicePixelRatioF());
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
}

}  // namespace

QPixmap tabPicture(const QString &file, qreal devicePixelRatio) {
    // A screen of more than one device pixel to the pixel draws from the picture of twice the pixels,
    // where there is one, rather than enlarging the plain one.
    if (devicePixelRatio > 1.0) {
        const QString sharp = file.chopped(4) + QStringLiteral("@2x") + file.right(4);
        QPixmap pixmap(sharp);
        if (QFileInfo::exists(sharp) && !pixmap.isNull()) {
            // With ratio 2 the twice-sized picture lays out at the same logical size as the plain
            // one.
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return QPixmap(file);
}

bool isDarkShade(const Shade &shade) {
    // Green and blue are not looked at: any shade with red 212 counts as dark.
    return shade.red == 212;
}

Shade shadeForSkinTheme(const QString &skinTheme) {
    return skinTheme == QLatin1String("dark") ? kDarkShade : kLightShade;
}

// Strict upper bounds per class: 9090 gives 600, 10500 gives 730, 13499 gives 834, and 15000 or
// more gives 1010.
int iconSizeForWidth(int outerWidthTwips) {
    if (outerWidthTwips < 10500) return 600;
    if (outerWidthTwips < 12000) return 730;
    if (outerWidthTwips < 13500) return 834;
    if (outerWidthTwips < 15000) return 940;
    return 1010;
}

// The two-argument arg fills %1 and %2, and the chained arg then fills the remaining %3 with the
// size.
QString tabPictureFile(const QString &stem, bool dark, int iconSize) {
    return QStringLiteral("%1-icon-%2-%3.jpg")
        .arg(stem, dark ? QStringLiteral("dark") : QStringLiteral("light"))
        .arg(iconSize);
}

// Pressed pictures come only in the 600 size class, whatever the window's current class.
QString tabClickedPictureFile(const QString &stem, bool dark) {
    return QStringLiteral("%1-icon-%2-600-clicked.jpg")
        .arg(stem, dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

// Failures are reported under the dark or the light procedure, following the shade. Plain pictures
// load first, then the pressed ones; a null window loads nothing.
void loadTabPictures(QWidget *window, bool dark, int iconSize, const QString &folder) {
    trappedVoid(
        dark ? procedures::planetPrefs::setIconImagesDark : procedures::planetPrefs::setIconImagesLight, [&] {
            if (!window) return;
            for (const prefs::Tab &tab : prefs::tabs())
                loadPicture(
                    window, tab.picture,
                    folder + QLatin1Char('/') + tabPictureFile(QLatin1String(tab.iconStem), dark, iconSize));
            for (const prefs::Tab &tab : prefs::tabs())
                loadPicture(
                    window, tab.pictureDown,
                    folder + QLatin1Char('/') + tabClickedPictureFile(QLatin1String(tab.iconStem), dark));
        });
}

void paintShade(QWidget *window, const Shade &shade) {
    if (!window) return;
    const QColor colour = colourOf(shade);
    // The window's own background takes the shade.
    VEYRA_STEP(kSetThemeShade, {
        QPalette colours = window->palette();
        colours.setColor(QPalette::Window, colour);
        window->setPalette(colours);
    });
    // Only these five kinds take the shade in both Window and Button roles; every other kind
    // returns early and keeps its palette.
    VEYRA_STEP(kSetThemeShade, forEachControl(window, [&](QWidget *control, ControlKind kind) {
                   switch (kind) {
                       case ControlKind::Button:
                       case ControlKind::CheckBox:
                       case ControlKind::Label:
                       case ControlKind::OptionButton:
                       case ControlKind::Frame:
                           break;
                       default:
                           return;
                   }
                   QPalette colours = control->palette();
                   colours.setColor(QPalette::Window, colour);
                   colours.setColor(QPalette::Button, colour);
                   control->setPalette(colours);
               }));
    // The two sliders and the About text are found by id rather than by kind. The About text takes
    // the shade in the Base role, the role that fills a text area's background.
    VEYRA_STEP(kSetThemeShade, {
        for (const prefs::Ctl id : {prefs::Ctl::sliGaugeSize, prefs::Ctl::sliOpacity}) {
            if (auto *slider = prefs::findUnder(window, id)) {
                QPalette colours = slider->palette();
                colours.setColor(QPalette::Window, colour);
                colours.setColor(QPalette::Button, colour);
                slider->setPalette(colours);
            }
        }
        if (auto *about = prefs::findUnder(window, prefs::Ctl::txtAboutText)) {
            QPalette colours = about->palette();
            colours.setColor(QPalette::Base, colour);
            about->setPalette(colours);
        }
    });
}

// The desktop queries default to the platform's; the timer is configured here but only autoClicked
// starts it.
PrefsTheme::PrefsTheme(QWidget *window)
    : buttonFace(platform::buttonFaceColour),
      visualStyles(platform::visualStylesActive),
      picturesFolder(prefsImageFolder()),
      m_window(window) {
    m_timer.setInterval(10000);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timerTick(); });
}

void PrefsTheme::menuChanged() {
    if (onMenuChanged) onMenuChanged();
}

// A stored theme of exactly "dark" gives the dark shade; any other value gives the light one.
void PrefsTheme::adjustPrefsTheme() {
    trappedVoid(procedures::planetPrefs::adjustPrefsTheme,
                [&] { setThemeShade(shadeForSkinTheme(settings().prefsTheme())); });
}

void PrefsTheme::setThemeShade(const Shade &shade) {
    // Every step is tried whatever happened to the one before, so a failure leaves the rest updated.
    VEYRA_STEP(kSetThemeShade, paintShade(m_window, shade));
    // Check marks follow the shade actually painted, not the menu that was clicked.
    const bool dark = isDarkShade(shade);
    VEYRA_STEP(kSetThemeShade, {
        lightItem.checked = !dark;
        darkItem.checked = dark;
        menuChanged();
    });
    VEYRA_STEP(kSetThemeShade, loadTabPictures(m_window, dark, m_iconSize, picturesFolder));
    // Writes the stored theme back unchanged, marked as a change from the preferences, so callers
    // store the new value before calling here.
    VEYRA_STEP(kSetThemeShade, settings().prefsTheme(settings().prefsTheme(), ChangeOrigin::Preferences));
}

void PrefsTheme::darkClicked() {
    trappedVoid(procedures::planetPrefs::mnuDark_Click, [&] {
        // Choosing a shade by hand turns automatic mode off: its item is unchecked and the timer
        // stopped before the setting is stored.
        autoItem = {QStringLiteral("Auto Theme Disabled - Click to Enable"), false};
        darkItem.caption = QStringLiteral("Dark Theme Enabled");
        lightItem.caption = QStringLiteral("Light Theme Enable");
        menuChanged();
        m_timer.stop();
        setSetting(Key::prefsTheme, QStringLiteral("dark"), ChangeOrigin::Preferences);
        setThemeShade(kDarkShade);
    });
}

void PrefsTheme::lightClicked() {
    trappedVoid(procedures::planetPrefs::mnuLight_Click, [&] {
        autoItem = {QStringLiteral("Auto Theme Disabled - Click to Enable"), false};
        darkItem.caption = QStringLiteral("Dark Theme Enable");
        lightItem.caption = QStringLiteral("Light Theme Enabled");
        menuChanged();
        m_timer.stop();
        setSetting(Key::prefsTheme, QStringLiteral("light"), ChangeOrigin::Preferences);
        setThemeShade(kLightShade);
    });
}

void PrefsTheme::autoClicked() {
    trappedVoid(procedures::planetPrefs::mnuAuto_Click, [&] {
        // Whether the timer runs is the automatic mode's on/off state, so each click toggles it.
        if (m_timer.isActive()) {
            dialogs::messageBox(QStringLiteral("Automatic Theme Selection is now Disabled"));
            autoItem = {QStringLiteral("Auto Theme Disabled - Click to Enable"), false};
            menuChanged();
            m_timer.stop();
            return;
        }
        dialogs::messageBox(
            QStringLiteral("Auto Theme Selection Enabled. If the o/s theme changes the utility "
                           "should automatically skin the utility to suit the theme."));
        autoItem = {QStringLiteral("Auto Theme Enabled - Click to Disable"), true};
        menuChanged();
        m_timer.start();
        // The shade is applied at once rather than waiting for the first tick.
        setThemeColour();
    });
}

void PrefsTheme::setThemeColour() {
    trappedVoid(procedures::planetPrefs::setThemeColour, [&] {
        // Without visual styles the window is always dark; the face colour is still recorded so
        // the timer stays quiet until it changes.
        if (!visualStyles()) {
            setSetting(Key::prefsTheme, QStringLiteral("dark"), ChangeOrigin::Preferences);
            setThemeShade(kDarkShade);
            m_storedThemeColour = buttonFace();
            darkItem.caption = QStringLiteral("Dark Theme Enabled");
            lightItem.caption = QStringLiteral("Light Theme Enable");
        } else {
            setModernThemeColours();
            darkItem.caption = QStringLiteral("Dark Theme Enable");
            lightItem.caption = QStringLiteral("Light Theme Enabled");
        }
        menuChanged();
    });
}

void PrefsTheme::setModernThemeColours() {
    trappedVoid(procedures::planetPrefs::setModernThemeColours, [&] {
        const int face = buttonFace();
        // Recorded here too, so that the timer re-applies a shade only when the desktop changes.
        m_storedThemeColour = face;
        // Only the classic face colour means dark; any other face colour gives light.
        if (face == kClassicFaceColour) {
            setSetting(Key::prefsTheme, QStringLiteral("dark"), ChangeOrigin::Preferences);
            setThemeShade(kDarkShade);
        } else {
            setSetting(Key::prefsTheme, QStringLiteral("light"), ChangeOrigin::Preferences);
            setThemeShade(kLightShade);
        }
    });
}

void PrefsTheme::timerTick() {
    trappedVoid(
        procedures::planetPrefs::themeTimer_Timer,
        [&] {
            // Both branches of setThemeColour record the new face colour, so a change re-applies
            // the shade once and later ticks do nothing.
            if (buttonFace() != m_storedThemeColour) setThemeColour();
        },
        true);
}

void PrefsTheme::loadHigherResImages(bool minimised, bool resizingEnabled, int outerWidthTwips) {
    trappedVoid(procedures::planetPrefs::loadHigherResImages, [&] {
        // Minimised or without corner resizing, the size class and the pictures stay as they are.
        if (minimised || !resizingEnabled) return;
        m_iconSize = iconSizeForWidth(outerWidthTwips);
        // darkItem's check mark stands for the shade currently painted.
        loadTabPictures(m_window, darkItem.checked, m_iconSize, picturesFolder);
    });
}

// A null action is ignored; otherwise the action is made checkable each time before its text and
// check mark are copied from the item.
void PrefsTheme::showItem(QAction *action, const ThemeMenuItem &item) {
    if (!action) return;
    action->setCheckable(true);
    action->setText(item.caption);
    action->setChecked(item.checked);
}

}  // namespace veyra
