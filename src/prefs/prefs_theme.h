#pragma once
// The preferences window's two shades, its tab pictures per shade and size class, and the theme menu
// with its automatic mode that follows the desktop's button colour.
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>

class QAction;
class QPixmap;
class QWidget;

namespace veyra {

struct Shade {
    int red;
    int green;
    int blue;
    friend bool operator==(const Shade &, const Shade &) = default;
};

inline constexpr Shade kDarkShade{212, 208, 199};
inline constexpr Shade kLightShade{240, 240, 240};
// The button colour of the classic desktop look, RGB(212, 208, 200): the one that means "dark".
inline constexpr int kClassicFaceColour = 0x00C8D0D4;

// The red component alone tells the shades apart.
bool isDarkShade(const Shade &shade);
// "dark", exactly, is the dark shade; anything else the light one.
Shade shadeForSkinTheme(const QString &skinTheme);

// The tab picture size class for the window's outer width in twips: 600, 730, 834, 940 or 1010.
int iconSizeForWidth(int outerWidthTwips);

// File names in the program's images folder: "general-icon-dark-730.jpg",
// "general-icon-dark-600-clicked.jpg".
QString tabPictureFile(const QString &stem, bool dark, int iconSize);
QString tabClickedPictureFile(const QString &stem, bool dark);
// The picture of a tab picture file as drawn at a device pixel ratio: above 1, the file's "@2x" twin
// (twice the pixels each way, marked as such) where it exists; otherwise the file itself.
QPixmap tabPicture(const QString &file, qreal devicePixelRatio);
// Loads every tab picture of the shade found under window from folder; a missing file leaves its
// picture control as it was.
void loadTabPictures(QWidget *window, bool dark, int iconSize, const QString &folder);

// Paints the window, its buttons, check boxes, labels, option buttons and frames, the two sliders and
// the About text in the shade; text boxes and drop-down lists keep their colours.
void paintShade(QWidget *window, const Shade &shade);

struct ThemeMenuItem {
    QString caption;
    bool checked = false;
};

// The theme of one preferences window. It lives as long as the window; so does the automatic mode.
class PrefsTheme {
public:
    // window may be null (nothing painted); pictures come from the program's images folder.
    explicit PrefsTheme(QWidget *window);

    ThemeMenuItem lightItem{QStringLiteral("Light Theme Enable")};
    ThemeMenuItem darkItem{QStringLiteral("High Contrast Theme Enable")};
    ThemeMenuItem autoItem{QStringLiteral("Auto Theme Selection")};
    // Called whenever a caption or check mark of the three items changes.
    std::function<void()> onMenuChanged;

    // The desktop as the automatic mode sees it; tests put their own in.
    std::function<int()> buttonFace;
    std::function<bool()> visualStyles;
    QString picturesFolder;

    int iconSize() const { return m_iconSize; }
    int storedThemeColour() const { return m_storedThemeColour; }
    QTimer &themeTimer() { return m_timer; }

    // The stored skinTheme, at window load.
    void adjustPrefsTheme();
    void setThemeShade(const Shade &shade);
    void lightClicked();
    void darkClicked();
    void autoClicked();
    // The size class for the window's new outer width, after a corner resize.
    void loadHigherResImages(bool minimised, bool resizingEnabled, int outerWidthTwips);

    // Mirrors the three items onto menu actions.
    static void showItem(QAction *action, const ThemeMenuItem &item);

private:
    void setThemeColour();
    void setModernThemeColours();
    void timerTick();
    void menuChanged();

    QWidget *m_window;
    int m_iconSize = 600;
    int m_storedThemeColour = 0;
    QTimer m_timer;
};

}  // namespace veyra
