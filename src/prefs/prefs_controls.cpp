/*
 * Describes every preferences control at compile time. Each row comes from the rows header through
 * make(), which starts a Control from its place and size and then applies the row's extras through
 * the overloaded add(). kRowOf maps each Ctl to its row's index, and a static_assert rejects a
 * badly ordered or badly formed table before the program builds. The tab, fill-order and saved-key
 * tables sit beside it. Callers reach everything through spans and lookups by Ctl or by name.
 */
#include "prefs/prefs_controls.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace veyra::prefs {
namespace {

using enum Kind;
using enum Ctl;
using H = Handler;

// The parent of a control that sits on the window itself.
constexpr std::optional<Ctl> window = std::nullopt;

// ---- The extras a row may carry ----

struct Range {
    // A slider's bounds, copied into the row's minimum and maximum.
    int minimum, maximum;
};
// Unused slots of text stay nullptr, and count says how many leading slots hold items.
struct Items {
    std::array<const char *, kMaxListItems> text{};
    std::size_t count = 0;
};
struct Tip {
    const char *text;
};
struct HelpText {
    const char *title;
    const char *text;
};

constexpr Range range(int minimum, int maximum) {
    return {minimum, maximum};
}
template <typename... Text>
constexpr Items items(Text... text) {
    // A list of seven items would stop the build here, since the array holds kMaxListItems, which
    // is 6.
    static_assert(sizeof...(text) <= kMaxListItems, "a list holds at most kMaxListItems items");
    return {{text...}, sizeof...(text)};
}
constexpr Tip tip(const char *text) {
    return {text};
}
// Takes a shared HelpText so that a panel and its inner frame can show the same help, each under
// its own switch.
constexpr Balloon balloon(Key shownBy, HelpText help) {
    return {shownBy, help.title, help.text};
}
constexpr Balloon balloon(Key shownBy, const char *title, const char *text) {
    return {shownBy, title, text};
}

// make() picks the add() overload by the extra's type: a Key sets the setting, a Handler the
// handler, and so on. If a row passes two extras of one type, the later one wins.
constexpr void add(Control &row, Key setting) {
    row.setting = setting;
}
constexpr void add(Control &row, Handler handler) {
    row.handler = handler;
}
constexpr void add(Control &row, Range range) {
    row.minimum = range.minimum;
    row.maximum = range.maximum;
}
constexpr void add(Control &row, Items items) {
    row.listItems = items.text;
    row.listItemCount = items.count;
}
constexpr void add(Control &row, Tip tip) {
    row.tooltip = tip.text;
}
constexpr void add(Control &row, Balloon balloon) {
    row.balloon = balloon;
}

// The fold applies the extras left to right after the aggregate has set the first nine fields. Any
// field with no extra keeps the default from Control's member initialisers.
template <typename... Extra>
constexpr Control make(std::optional<Ctl> id, const char *name, std::optional<Ctl> parent, Kind kind,
                       const char *caption, int left, int top, int width, int height, Extra... extras) {
    // The braces follow the order of Control's first nine fields: id, name, parent, kind, caption,
    // left, top, width and height.
    Control row{id, name, parent, kind, caption, left, top, width, height};
    (add(row, extras), ...);
    return row;
}

// ---- Texts that several rows share ----

namespace texts {
// What is true where the program runs: the Windows build keeps its Windows wording.
#ifdef Q_OS_WIN
constexpr const char *kStartupCaption = "Run this widget at Windows Startup *";
// Each platform defines the same names, so the rows header uses them without checking the platform
// itself.
constexpr const char *kStartupTip =
    "Check this box to enable the automatic start of the program when Windows is started.";
constexpr const char *kDblClickNote =
    "Default command to run when the stamp receives a double-click eg %SystemRoot%/system32/ncpa.cpl";
constexpr const char *kDblClickTip = "Enter a Windows command for the gauge to operate when double-clicked.";
constexpr const char *kBuild = "(32bit WoW64)";
constexpr const char *kTarget = "Windows XP, Vista, 7, 8, 10  && 11 + ReactOS";
#else
constexpr const char *kStartupCaption = "Run this widget when I log in *";
constexpr const char *kStartupTip =
    "Check this box to enable the automatic start of the program when you log in to your desktop.";
constexpr const char *kDblClickNote =
    "Default command to run when the stamp receives a double-click eg gnome-system-monitor";
constexpr const char *kDblClickTip = "Enter a command for the gauge to operate when double-clicked.";
#if QT_POINTER_SIZE == 8
// QT_POINTER_SIZE is 8 on a 64-bit build, which gives "64bit".
#define VEYRA_BUILD_BITS "64bit"
#else
#define VEYRA_BUILD_BITS "32bit"
#endif
#if defined(Q_PROCESSOR_X86_64)
#define VEYRA_BUILD_CPU "x86-64"
#elif defined(Q_PROCESSOR_X86)
#define VEYRA_BUILD_CPU "x86"
#elif defined(Q_PROCESSOR_ARM_64)
#define VEYRA_BUILD_CPU "ARM64"
#elif defined(Q_PROCESSOR_ARM)
#define VEYRA_BUILD_CPU "ARM"
#else
// On a processor none of the checks above recognises, the CPU part falls back to the bits text,
// for example "Linux on 64bit".
#define VEYRA_BUILD_CPU VEYRA_BUILD_BITS
#endif
// Adjacent string literals join at compile time, so the result is "(64bit)" or "(32bit)". The
// macros are undefined just after this so they do not reach the rows header included below.
constexpr const char *kBuild = "(" VEYRA_BUILD_BITS ")";
constexpr const char *kTarget = "Linux on " VEYRA_BUILD_CPU ", Qt " QT_VERSION_STR " (X11 or XWayland)";
#undef VEYRA_BUILD_BITS
#undef VEYRA_BUILD_CPU
#endif
constexpr const char *kFontSizeHint = "Choose a font size that fits the text boxes";
constexpr const char *kCurrentFontSizeHint =
    "Disabled for manual input. Shows the current font size when form resizing is enabled.";
}  // namespace texts

// A panel and its inner frame share one help text, each under its own switch.
namespace help {
// Each HelpText is a title and a body, used through balloon(key, help).
constexpr HelpText kGeneral{
    "Help on Essential Configuration",
    "The General Panel contains the most important user-configurable items required for the program "
    "to operate correctly."};
constexpr HelpText kConfig{
    "Help on Configuration",
    "The configuration panel is the location for optional configuration items. These items change "
    "how planet operates, configure them to suit your needs and your mode of operation."};
// The Windows build speaks of Windows and of the font its installer puts beside the program; the
// others name what is true for them, and none of their packages brings a font along.
#ifdef Q_OS_WIN
constexpr HelpText kPosition{
    "Help on Tablet Positioning",
    "This tab allows you to determine the X and Y positioning of your widget in landscape and "
    "portrait screen modes. Best left well alone unless you use Windows on a tablet."};
constexpr HelpText kFonts{
    "Help on Setting the Fonts",
    "This tab allows you to set a specific font for the preferences only as there are no textual "
    "elements in the main program. We suggest Centurion Light SF at 8pt, which you will find "
    "bundled in the zadEr program folder. Choose a small 8pt font for each."};
#else
constexpr HelpText kPosition{
    "Help on Tablet Positioning",
    "This tab allows you to determine the X and Y positioning of your widget in landscape and "
    "portrait screen modes. Best left well alone unless your desktop runs on a tablet."};
constexpr HelpText kFonts{
    "Help on Setting the Fonts",
    "This tab allows you to set a specific font for the preferences only as there are no textual "
    "elements in the main program. We suggest Centurion Light SF at 8pt if it is installed on your "
    "system; any small, clear font will do. Choose a small 8pt font for each."};
#endif
constexpr HelpText kDevelopment{
    "Help on the Development Tab",
    "This tab contains elements that will assist in debugging and developing this program further. "};
constexpr HelpText kSounds{
    "Help on Configuring Sounds",
    "The sound panel allows you to configure the sounds that occur within zadEr. Some of the "
    "animations have associated sounds, you can control these here.."};
constexpr HelpText kWindow{
    "Help on the Window Tab",
    "The Window panel controls how the widget sits on your desktop: its window level, above or "
    "below other windows, whether it ignores the mouse, whether it is hidden and for how long, and "
    "its opacity."};
}  // namespace help

// ---- The table ----

// Panels' Left, Top and Width are set when the window lays itself out; their heights come from tabs().
constexpr Control kControls[] = {
#define CONTROL(name, ...) make(name, #name, __VA_ARGS__),
#define ELEMENT(name, index, ...) make(name##_##index, #name "(" #index ")", __VA_ARGS__),
#define LABEL(parent, ...) make(std::nullopt, "", parent, Label, __VA_ARGS__),
#include "prefs/prefs_control_rows.h"
};

// Where each named control's row is, found once when compiling.
constexpr std::array<std::size_t, kCtlCount> kRowOf = [] {
    // Every Ctl is generated from the same CONTROL and ELEMENT rows as the table, so each entry is
    // overwritten. If one id appeared on two rows, the later row would win.
    std::array<std::size_t, kCtlCount> rowOf{};
    // Only named rows take part; labels built with LABEL have no id and no entry.
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        if (kControls[i].id) rowOf[indexOf(*kControls[i].id)] = i;
    return rowOf;
}();

// The builder makes a control inside its container, so the container must be built first; a setting, a
// handler, a tooltip or a balloon reaches a control through its Ctl, so only a named control has one.
constexpr bool rowsAreWellFormed() {
    // Runs at compile time over every row, so any failure stops the build rather than the program.
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const Control &row = kControls[i];
        // The parent's row must come strictly earlier. A control on row 10 inside a panel on row
        // 12 fails, and so does a row that names itself.
        if (row.parent && kRowOf[indexOf(*row.parent)] >= i) return false;
        // Unnamed rows can be reached by no Ctl, so an extra given to one could never be applied.
        if (!row.id && (row.setting || row.handler != H::None || row.tooltip || row.balloon)) return false;
        // A List must have at least one item, and no other kind may have any. This also keeps
        // Control::items() empty for every non-list row.
        if ((row.kind == List) != (row.listItemCount > 0)) return false;
    }
    return true;
}
static_assert(rowsAreWellFormed(),
              "a row names a container built after it, an unnamed label does more "
              "than show its caption, or a list has no items");

// The fields are the name stored as lastSelectedTab, then the frame, picture, pressed picture and
// panel controls, then the icon file stem, then the panel height in twips. The name and stem can
// differ, as with "fonts" and "font".
constexpr Tab kTabs[] = {
    {"general", fraGeneralButton, imgGeneral, imgGeneralClicked, fraGeneral, "general", 3422},
    {"config", fraConfigButton, imgConfig, imgConfigClicked, fraConfig, "config", 4852},
    {"fonts", fraFontsButton, imgFonts, imgFontsClicked, fraFonts, "font", 3615},
    {"sounds", fraSoundsButton, imgSounds, imgSoundsClicked, fraSounds, "sounds", 1965},
    {"position", fraPositionButton, imgPosition, imgPositionClicked, fraPosition, "position", 7440},
    {"development", fraDevelopmentButton, imgDevelopment, imgDevelopmentClicked, fraDevelopment,
     "development", 6663},
    {"window", fraWindowButton, imgWindow, imgWindowClicked, fraWindow, "windows", 6300},
    {"about", fraAboutButton, imgAbout, imgAboutClicked, fraAbout, "about", 8580},
};

// The order in which the window is filled from the settings. Callers walk it front to back through
// fillOrder().
constexpr Ctl kFillOrder[] = {
    chkGaugeFunctions,
    chkGenStartup,
    sliGaugeSize,
    cmbScrollWheelDirection,
    chkEnableTooltips,
    chkEnableBalloonTooltips,
    chkShowTaskbar,
    chkEnableSounds,
    cmbDebug,
    txtDblClickCommand,
    txtOpenFile,
    txtDefaultEditor,
    txtPrefsFont,
    txtPrefsFontSize,
    cmbAspectHidden,
    cmbWidgetPosition,
    cmbWidgetLandscape,
    cmbWidgetPortrait,
    txtLandscapeHoffset,
    txtLandscapeVoffset,
    txtPortraitHoffset,
    txtPortraitYoffset,
    cmbWindowLevel,
    chkIgnoreMouse,
    chkPreventDragging,
    sliOpacity,
    chkWidgetHidden,
    cmbHidingTime,
};

// The order in which Save writes the settings, returned as is by savedKeys().
constexpr Key kSavedKeys[] = {
    Key::enableTooltips,
    Key::enableBalloonTooltips,
    Key::showTaskbar,
    Key::planetSizePercent,
    Key::wheelEnlargeDirection,
    Key::allFunctionsOn,
    Key::planetSelection,
    Key::hiddenInOrientation,
    Key::positionByPercent,
    Key::placeInLandscape,
    Key::placeInPortrait,
    Key::prefsFontName,
    Key::prefsFontSize,
    Key::prefsFontItalics,
    Key::prefsFontColour,
    Key::windowLevel,
    Key::preventDragging,
    Key::opacityPercent,
    Key::widgetHidden,
    Key::hideDurationChoice,
    Key::ignoreMouse,
    Key::startWithDesktop,
    Key::enableSounds,
    Key::lastSelectedTab,
    Key::debugMode,
    Key::doubleClickCommand,
    Key::shiftDoubleClickFile,
    Key::editorPath,
    Key::planetLeft,
    Key::planetTop,
    // A position typed and saved must survive a restart, so the offsets are written too.
    Key::landscapeLeft,
    Key::landscapeTop,
    Key::portraitLeft,
    Key::portraitTop,
};

}  // namespace

// Converts only the first listItemCount entries from UTF-8, in list order, so a stored position p
// names list[p].
QStringList Control::items() const {
    QStringList list;
    for (std::size_t i = 0; i < listItemCount; ++i) list.append(QString::fromUtf8(listItems[i]));
    return list;
}

// The span views a static constexpr array, so it stays valid for the whole run.
std::span<const Control> controls() {
    return kControls;
}

// A lookup in constant time through kRowOf instead of a scan of the table.
const Control &row(Ctl id) {
    return kControls[kRowOf[indexOf(id)]];
}

// An empty name is refused first because every unnamed label has the name "". Without this, the
// first such label would match. Otherwise the first row whose object name is equal is returned.
const Control *findControl(const QString &name) {
    if (name.isEmpty()) return nullptr;
    for (const Control &control : kControls)
        if (name == QLatin1String(control.name)) return &control;
    return nullptr;
}

std::span<const Tab> tabs() {
    return kTabs;
}

// A linear scan by tab name that returns nullptr for any name not in kTabs, for example a stored
// lastSelectedTab that names no tab.
const Tab *findTab(const QString &name) {
    for (const Tab &tab : kTabs)
        if (name == QLatin1String(tab.name)) return &tab;
    return nullptr;
}

std::span<const Ctl> fillOrder() {
    return kFillOrder;
}

std::span<const Key> savedKeys() {
    return kSavedKeys;
}

}  // namespace veyra::prefs
