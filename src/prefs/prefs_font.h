#pragma once
// The preferences window's own font: the font dialog, the rounding of sizes on the way in and out, the
// four stored font settings and the applying of a font to the window's controls.
#include <QFont>
#include <QString>

class QWidget;

namespace veyra {

class Settings;

// a × b / c with the product in 32-bit arithmetic and the quotient rounded half to even; -1 when c is 0.
// A product or result beyond 32 bits is the overflow failure (message, then 0).
int mulDiv(int a, int b, int c);

// Whole points from the dialog's size in tenths of a point, halves to even (105 gives 10, 115 gives 12).
int wholePointsFromTenths(int tenths);

// The stored font settings read as the dialog and the window use them. A size that is not a whole
// number of points from 1 to 1638 (the largest a font dialog offers) once rounded half to even gives the
// default 8; italic is "true" in any
// case or a non-zero number; a colour that is not a number gives 0.
int fontSizeFromSetting(const QString &value);
bool italicFromSetting(const QString &value);
int colourFromSetting(const QString &value);

// The four font settings, read as above.
struct PrefsFontSettings {
    QString face;  // empty: none chosen
    int size = 0;
    bool italic = false;
    int colour = 0;
};
PrefsFontSettings prefsFontSettings(const Settings &stored);
// The application's font in the stored face (unless none is stored), size and slant.
QFont prefsFont(const Settings &stored);

// The family to draw with for a face name: the name when the face is installed, otherwise the family
// the font system puts in its place (the application's own for an empty name), so an uninstalled font
// still draws with a real one.
QString installedFontFamily(const QString &name);

// Applies face (unless empty), size (unless not positive), italic and text colour (0x00BBGGRR, not on
// buttons) to every text box, button, label, drop-down list, check box, option button, frame and list
// under form.
void changeFormFont(QWidget *form, const QString &name, int size, bool italic, int colour);

struct FontChoice {
    QString name;
    int weight = 0;  // 0: no preference
    int size = 0;    // points
    bool underline = false;
    bool italic = false;
    int colour = 0;  // 0x00BBGGRR; the dialog has no colour control and hands it back unchanged
};

// Shows the dialog through the dialog layer; on OK fills choice and answers true.
bool fontDialog(FontChoice &choice);
// As fontDialog, with an empty face name coming back as "times new roman".
bool displayFontSelector(FontChoice &choice);
// Shows the dialog on the given values and hands the choice back in them; a cancel leaves them as they
// were and answers false. With apply, a chosen face is applied to form.
bool changeFont(QWidget *form, bool apply, QString &name, int &size, int &colour, bool &italic);

// The Font button of the preferences window: the dialog on the stored font; once it is confirmed, the
// four font settings written at once and the font shown on window and its "txtPrefsFont" and
// "txtPrefsFontSize" boxes. A cancel changes nothing stored. Enables "btnSave".
void choosePrefsFont(QWidget *window);

}  // namespace veyra
