/*
 * Reads the four stored font settings of the preferences window, shows a font dialog on them and
 * applies the chosen face, size, slant and colour to the window's controls. choosePrefsFont drives
 * the flow: it reads through prefsFontSettings and calls changeFont, which calls
 * displayFontSelector and then fontDialog, each handing a copy back only on OK; it then writes all
 * four settings. Sizes go into the dialog rounded half to even and kept to 1..1638, and come out
 * of it in tenths rounded to whole points. Each public step runs inside trapped or trappedVoid
 * under its own procedure id.
 */
#include "prefs/prefs_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/desktop_theme.h"
#include "platform/dialogs.h"
#include "prefs/control_kind.h"
#include "prefs/control_widgets.h"
#include "settings/setting_values.h"
#include "settings/settings_file.h"

namespace veyra {
namespace {

// The size used when a stored size is out of range or not a number, and when the dialog opens with
// no positive size.
constexpr int kDefaultFontSize = 8;
// The largest size a font dialog offers; any whole size up to it draws, larger ones are no size a
// window of this kind can be drawn at.
constexpr int kLargestFontSize = 1638;

// A NaN fails both comparisons, so it counts as not fitting: overflow in mulDiv, colour 0 in
// colourFromNumber.
bool fitsInt32(double value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// The default floating-point rounding mode rounds halves to even.
double roundHalfEven(double value) {
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace

// The product is taken in double, where any product of two 32-bit ints is exact, so the check sees
// the true value before dividing. For example, mulDiv(5, 3, 2) is 7.5, rounded to 8; mulDiv(5, 1,
// 2) is 2.5, rounded to 2.
int mulDiv(int a, int b, int c) {
    return trapped(procedures::Module1::fMulDiv, [&] {
        // A zero divisor answers -1 without raising the overflow failure.
        if (c == 0) return -1;
        const double product = static_cast<double>(a) * static_cast<double>(b);
        if (!fitsInt32(product)) throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
        const double quotient = roundHalfEven(product / c);
        // A fitting product can still give a quotient past 32 bits: -2147483648 × 1 / -1 is
        // 2147483648, one more than the largest int.
        if (!fitsInt32(quotient)) throw ProgramError(errors::kOverflow, QStringLiteral("Overflow"));
        return static_cast<int>(quotient);
    });
}

// The division is done in double, then halves go to even: 125 tenths gives 12 and 135 gives 14.
int wholePointsFromTenths(int tenths) {
    return static_cast<int>(roundHalfEven(tenths / 10.0));
}

namespace {

int fontSizeFromPoints(double number) {
    // Rounding comes first, so 0.4 becomes 0 and falls to the default, and 1638.5 becomes 1638 and
    // passes; the negated test also sends NaN to the default.
    const double points = roundHalfEven(number);
    if (!(points >= 1 && points <= kLargestFontSize)) return kDefaultFontSize;
    return static_cast<int>(points);
}

int colourFromNumber(double number) {
    const double colour = roundHalfEven(number);
    // Anything outside 32 bits, or not a number, gives 0.
    return fitsInt32(colour) ? static_cast<int>(colour) : 0;
}

}  // namespace

int fontSizeFromSetting(const QString &value) {
    return fontSizeFromPoints(numericValue(value));
}

PrefsFontSettings prefsFontSettings(const Settings &stored) {
    return {stored.prefsFontName(), fontSizeFromPoints(stored.prefsFontSize()), stored.prefsFontItalics(),
            colourFromNumber(stored.prefsFontColour())};
}

QFont prefsFont(const Settings &stored) {
    const PrefsFontSettings chosen = prefsFontSettings(stored);
    QFont font = QApplication::font();
    // An empty face keeps the application's family; a named one goes through installedFontFamily,
    // so an uninstalled face still draws with a real family.
    if (!chosen.face.isEmpty()) font.setFamily(installedFontFamily(chosen.face));
    font.setPointSize(chosen.size);
    font.setItalic(chosen.italic);
    return font;
}

bool italicFromSetting(const QString &value) {
    return Settings::booleanOf(value);
}

int colourFromSetting(const QString &value) {
    return colourFromNumber(numericValue(value));
}

QString installedFontFamily(const QString &name) {
    // The family the font system really draws with: the face itself when it is installed, its
    // substitute when not.
    return QFontInfo(name.isEmpty() ? QApplication::font() : QFont(name)).family();
}

void changeFormFont(QWidget *form, const QString &name, int size, bool italic, int colour) {
    trappedVoid(procedures::Module1::changeFormFont, [&] {
        // The family and colour are worked out once, before the walk over the controls.
        const QString family = installedFontFamily(name);
        const QColor text = platform::colourFromWindows(colour);
        forEachControl(form, [&](QWidget *control, ControlKind kind) {
            // Only the listed kinds are changed; a control of any other kind keeps its font and
            // colours.
            switch (kind) {
                case ControlKind::TextBox:
                case ControlKind::Button:
                case ControlKind::Label:
                case ControlKind::ComboBox:
                case ControlKind::CheckBox:
                case ControlKind::OptionButton:
                case ControlKind::Frame:
                case ControlKind::ListBox:
                    break;
                default:
                    return;
            }
            QFont font = control->font();
            // An empty name or a non-positive size leaves that part of each control's own font as
            // it was; italic is always set.
            if (!name.isEmpty()) font.setFamily(family);
            if (size > 0) font.setPointSize(size);
            font.setItalic(italic);
            control->setFont(font);
            // Buttons keep their palette; the other kinds get the colour in all three text roles,
            // since different kinds draw their text from different roles.
            if (kind != ControlKind::Button) {
                QPalette colours = control->palette();
                colours.setColor(QPalette::WindowText, text);
                colours.setColor(QPalette::Text, text);
                colours.setColor(QPalette::ButtonText, text);
                control->setPalette(colours);
            }
        });
    });
}

bool fontDialog(FontChoice &choice) {
    return trapped(procedures::Module1::fDialogFont, [&] {
        // The dialog opens on the font as it is stored, so confirming it untouched keeps that font; it
        // offers only what is stored (face, size, italic), so weight and underline do not go in.
        QFont start(installedFontFamily(choice.name));
        // For example, a stored 2000 opens at 1638, and 0 opens at 8.
        start.setPointSize(choice.size > 0 ? qMin(choice.size, kLargestFontSize) : kDefaultFontSize);
        start.setItalic(choice.italic);
        const std::optional<QFont> chosen = dialogs::chooseFont(start);
        if (!chosen) return false;
        double points = chosen->pointSizeF();
        // pointSizeF is -1 for a font sized in pixels; in that case the point size the font
        // actually resolves to is used.
        if (points <= 0) points = QFontInfo(*chosen).pointSizeF();
        choice.weight = chosen->weight();
        choice.italic = chosen->italic();
        choice.underline = chosen->underline();
        choice.name = chosen->family();
        // Points go to tenths with lround (halves away from zero), then to whole points with
        // halves to even: 10.5 pt gives 105 tenths and 10 points, while 11.5 pt gives 115 and 12.
        choice.size = wholePointsFromTenths(static_cast<int>(std::lround(points * 10)));
        return true;
    });
}

bool displayFontSelector(FontChoice &choice) {
    return trapped(procedures::Module1::displayFontSelector, [&] {
        // Working on a copy means a cancel leaves choice untouched; colour passes through
        // unchanged because fontDialog never sets it.
        FontChoice answer = choice;
        if (!fontDialog(answer)) return false;
        // So an OK never hands back an empty face.
        if (answer.name.isEmpty()) answer.name = QStringLiteral("times new roman");
        choice = answer;
        return true;
    });
}

// The values go in and come back through the references; colour comes before italic here, unlike
// in FontChoice and PrefsFontSettings.
bool changeFont(QWidget *form, bool apply, QString &name, int &size, int &colour, bool &italic) {
    return trapped(procedures::Module1::changeFont, [&] {
        FontChoice choice;
        choice.name = name;
        choice.size = size;
        choice.italic = italic;
        choice.colour = colour;
        if (!displayFontSelector(choice)) return false;
        name = choice.name;
        size = choice.size;
        italic = choice.italic;
        colour = choice.colour;
        if (!name.isEmpty() && apply) changeFormFont(form, name, size, italic, colour);
        return true;
    });
}

void choosePrefsFont(QWidget *window) {
    trappedVoid(procedures::planetPrefs::btnPrefsFont_Click, [&] {
        // Save is enabled before the dialog opens, so it is enabled even when the dialog is
        // cancelled.
        if (auto *save = prefs::findUnder(window, prefs::Ctl::btnSave)) save->setEnabled(true);
        // Reading through prefsFontSettings means a stored size out of range reaches the dialog as
        // 8.
        auto [name, size, italic, colour] = prefsFontSettings(settings());
        // A cancel leaves the stored font as it is, also a stored size that the dialog could not open
        // at: writing back what the dialog opened on would replace it with the default.
        if (!changeFont(window, true, name, size, colour, italic)) return;

        // All four settings are written together, each tagged as a change from the preferences,
        // before the window is checked, so they are stored even with no window.
        Settings &stored = settings();
        stored.prefsFontName(name, ChangeOrigin::Preferences);
        stored.prefsFontSize(size, ChangeOrigin::Preferences);
        stored.prefsFontItalics(italic, ChangeOrigin::Preferences);
        stored.prefsFontColour(colour, ChangeOrigin::Preferences);

        if (!window) return;
        // The face box shows the chosen name drawn in the chosen face, size, slant and colour,
        // with arial shown for an empty name.
        const QString shown = name.isEmpty() ? QStringLiteral("arial") : name;
        if (auto *face = prefs::findUnder<QLineEdit>(window, prefs::Ctl::txtPrefsFont)) {
            face->setText(shown);
            QFont font = face->font();
            font.setFamily(installedFontFamily(shown));
            font.setPointSize(size);
            font.setItalic(italic);
            face->setFont(font);
            QPalette colours = face->palette();
            colours.setColor(QPalette::Text, platform::colourFromWindows(colour));
            face->setPalette(colours);
        }
        // The size box shows the whole points left after the dialog's rounding.
        if (auto *points = prefs::findUnder<QLineEdit>(window, prefs::Ctl::txtPrefsFontSize))
            points->setText(QString::number(size));
    });
}

}  // namespace veyra
