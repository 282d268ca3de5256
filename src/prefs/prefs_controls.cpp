#include "prefs/prefs_controls.h"

#include <QHash>
#include <QString>
#include <array>

namespace veyra::prefs {
namespace {

using enum Kind;
using H = Handler;

// Panels' Left, Top and Width are set when the window lays itself out; their heights come from tabs().
constexpr Control kControls[] = {
    // The tab row.
    {TabFrame, "fraGeneralButton", "", "", 240, -15, 930, 1140},
    {TabLabel, "lblGeneral", "fraGeneralButton", "General", 195, 855, 705, 240},
    {TabPicture, "imgGeneral", "fraGeneralButton", "", 165, 225, 600, 600},
    {TabPictureDown, "imgGeneralClicked", "fraGeneralButton", "", 165, 240, 600, 600},
    {TabFrame, "fraConfigButton", "", "", 1215, -15, 930, 1140},
    {TabLabel, "lblConfig", "fraConfigButton", "Config.", 270, 855, 510, 240},
    {TabPicture, "imgConfig", "fraConfigButton", "", 165, 225, 600, 600},
    {TabPictureDown, "imgConfigClicked", "fraConfigButton", "", 165, 225, 600, 600},
    {TabFrame, "fraFontsButton", "", "", 2280, -15, 930, 1140},
    {TabLabel, "lblFonts", "fraFontsButton", "Fonts", 270, 855, 510, 240},
    {TabPicture, "imgFonts", "fraFontsButton", "", 180, 195, 600, 600},
    {TabPictureDown, "imgFontsClicked", "fraFontsButton", "", 180, 195, 600, 600},
    {TabFrame, "fraSoundsButton", "", "", 3315, -15, 930, 1140},
    {TabLabel, "lblSounds", "fraSoundsButton", "Sounds", 210, 870, 615, 240},
    {TabPicture, "imgSounds", "fraSoundsButton", "", 160, 225, 600, 600},
    {TabPictureDown, "imgSoundsClicked", "fraSoundsButton", "", 160, 225, 600, 600},
    {TabFrame, "fraPositionButton", "", "", 4410, -15, 930, 1140},
    {TabLabel, "lblPosition", "fraPositionButton", "Position", 180, 855, 615, 240},
    {TabPicture, "imgPosition", "fraPositionButton", "", 160, 225, 600, 600},
    {TabPictureDown, "imgPositionClicked", "fraPositionButton", "", 160, 225, 600, 600},
    {TabFrame, "fraDevelopmentButton", "", "", 5490, -15, 1065, 1140},
    {TabLabel, "lblDevelopment", "fraDevelopmentButton", "Development", 45, 855, 960, 240},
    {TabPicture, "imgDevelopment", "fraDevelopmentButton", "", 160, 225, 600, 600},
    {TabPictureDown, "imgDevelopmentClicked", "fraDevelopmentButton", "", 160, 225, 600, 600},
    {TabFrame, "fraWindowButton", "", "", 6615, -15, 975, 1140},
    {TabLabel, "lblWindow", "fraWindowButton", "Window", 180, 855, 615, 240},
    {TabPicture, "imgWindow", "fraWindowButton", "", 160, 225, 600, 600},
    {TabPictureDown, "imgWindowClicked", "fraWindowButton", "", 160, 225, 600, 600},
    {TabFrame, "fraAboutButton", "", "", 7695, -15, 975, 1140},
    {TabLabel, "lblAbout", "fraAboutButton", "About", 255, 855, 615, 240},
    {TabPicture, "imgAbout", "fraAboutButton", "", 160, 225, 600, 600},
    {TabPictureDown, "imgAboutClicked", "fraAboutButton", "", 160, 225, 600, 600},

    // General.
    {Panel, "fraGeneral", "", "General", 240, 1150, 8430, 3422},
    {InnerFrame, "fraGeneralInner", "fraGeneral", "", 465, 300, 6600, 1500},
    {Label, "", "fraGeneralInner", "Stamp Functions :", 510, 165, 0, 0},
    {CheckBox, "chkGaugeFunctions", "fraGeneralInner", "Double Click Enabled *", 1995, 180, 3000, 285,
     Key::gaugeFunctions, H::SaveOn},
    {Label, "", "fraGeneralInner",
     "When checked this box enables the double click functionality. That's it! *", 2025, 540, 0, 0},
    {Label, "", "fraGeneralInner", "Auto Start :", 1140, 1140, 0, 0},
    {CheckBox, "chkGenStartup", "fraGeneralInner", "Run this widget at Windows Startup *", 2010, 1140, 4000,
     285, Key::startup, H::SaveOn},

    // Config.
    {Panel, "fraConfig", "", "Configuration", 240, 1150, 8430, 4852},
    {InnerFrame, "fraConfigInner", "fraConfig", "", 435, 435, 6450, 4215},
    {Label, "", "fraConfigInner", "Gauge Size :", 885, 105, 0, 0},
    {Slider, "sliGaugeSize", "fraConfigInner", "", 1920, 60, 3870, 390, Key::gaugeSize, H::GaugeSize, 5, 220},
    {Label, "", "fraConfigInner", "5", 1980, 555, 0, 0},
    {Label, "", "fraConfigInner", "50", 2730, 555, 0, 0},
    {Label, "", "fraConfigInner", "90", 3345, 555, 0, 0},
    {Label, "", "fraConfigInner", "130", 3990, 555, 0, 0},
    {Label, "", "fraConfigInner", "180", 4770, 555, 0, 0},
    {Label, "", "fraConfigInner", "220 (%)", 5385, 555, 0, 0},
    {Label, "", "fraConfigInner",
     "Adjust to a percentage of the original size. You can also use Ctrl+Mousewheel. Immediate. *", 2070, 870,
     0, 0},
    {Label, "", "fraConfigInner", "Mouse Wheel Resize :", 255, 1740, 0, 0},
    {List, "cmbScrollWheelDirection", "fraConfigInner", "", 1995, 1695, 2505, 315, Key::scrollWheelDirection,
     H::WheelDirection},
    {Label, "", "fraConfigInner",
     "The scroll-wheel resizing direction can be determined here. The direction chosen causes the image to "
     "grow. *",
     2025, 2145, 0, 0},
    {CheckBox, "chkEnableTooltips", "fraConfigInner", "Enable Tooltips on all Controls", 2010, 2910, 4000,
     285, Key::enableTooltips, H::SaveOn},
    {CheckBox, "chkEnableBalloonTooltips", "fraConfigInner", "Enable Balloon Tooltips on all Controls *",
     2010, 3345, 4000, 285, Key::enableBalloonTooltips, H::BalloonTooltips},
    {CheckBox, "chkShowTaskbar", "fraConfigInner", "Show Widget in Taskbar", 2010, 3735, 4000, 285,
     Key::showTaskbar, H::ShowTaskbar},

    // Fonts.
    {Panel, "fraFonts", "", "Fonts", 240, 1150, 8430, 3615},
    {InnerFrame, "fraFontsInner", "fraFonts", "", 765, 285, 6105, 3060},
    {Label, "", "fraFontsInner", "Config Window Font:", 15, 120, 0, 0},
    {ReadOnlyBox, "txtPrefsFont", "fraFontsInner", "", 1635, 90, 3210, 315, Key::prefsFont, H::SaveOn},
    {Button, "btnPrefsFont", "fraFontsInner", "Font", 4950, 90, 1035, 315, std::nullopt, H::PrefsFont},
    {Label, "", "fraFontsInner", "Choose a font to be used for the text in this preferences window alone. *",
     1620, 480, 0, 0},
    {Label, "", "fraFontsInner", "Font Size :", 705, 1095, 0, 0},
    {ReadOnlyBox, "txtPrefsFontSize", "fraFontsInner", "", 1635, 1065, 600, 315, Key::prefsFontSize},
    {Label, "", "fraFontsInner", "The chosen font size *", 2295, 1095, 0, 0},
    {ReadOnlyBox, "txtPrefsFontCurrentSize", "fraFontsInner", "", 4125, 1065, 600, 315},
    {Label, "lblCurrentFontsTab", "fraFontsInner", "Current font", 4875, 1110, 0, 0},
    {Label, "", "fraFontsInner",
     "At the moment the font changes will only affect the preferences screen (that you are now using) as the "
     "main program has no visual text elements that can be adapted to a specific font.",
     1665, 1605, 0, 0},
    {Label, "", "fraFontsInner", "My preferred font for this utility is Centurion Light SF at 8pt size.",
     1665, 2535, 0, 0},

    // Sounds.
    {Panel, "fraSounds", "", "Sounds", 240, 1150, 8430, 1965},
    {InnerFrame, "fraSoundsInner", "fraSounds", "", 930, 135, 5160, 1755},
    {Label, "", "fraSoundsInner", "Audio :", 885, 465, 0, 0},
    {CheckBox, "chkEnableSounds", "fraSoundsInner", "Enable Sounds for the Animations ", 1485, 465, 3500, 285,
     Key::enableSounds, H::SaveOn},
    {Label, "", "fraSoundsInner",
     "When checked, this box enables all the sounds used during any animation/interaction with the main "
     "program.",
     1515, 825, 0, 0},

    // Position.
    {Panel, "fraPosition", "", "Position", 240, 1150, 8430, 7440},
    {InnerFrame, "fraPositionInner", "fraPosition", "", 150, 300, 7680, 6960},
    {Label, "", "fraPositionInner", "Aspect Ratio Hidden Mode :", 120, 45, 0, 0},
    {List, "cmbAspectHidden", "fraPositionInner", "", 2265, 0, 2205, 315, Key::aspectHidden, H::AspectHidden},
    {Label, "", "fraPositionInner", "*", 4545, 45, 0, 0},
    {Label, "", "fraPositionInner",
     "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose "
     "whether this widget is hidden by default in either landscape or portrait mode or not at all. This "
     "option "
     "allows you to have certain widgets that do not obscure the screen in either landscape or portrait. If "
     "you accidentally set it so you can't find your widget on screen then change the setting here to NONE.",
     2265, 450, 0, 0},
    {Label, "", "fraPositionInner", "Widget Position by Percent:", 180, 2145, 0, 0},
    {List, "cmbWidgetPosition", "fraPositionInner", "", 2265, 2100, 2205, 315, Key::widgetPosition,
     H::WidgetPosition},
    {Label, "", "fraPositionInner",
     "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. "
     "If "
     "you want to enable this, disable the options below.",
     2250, 2550, 0, 0},
    {CheckBox, "chkPreventDragging", "fraPositionInner", "Widget Position Locked. *", 2265, 3465, 2800, 285,
     Key::preventDragging, H::PreventDragging},
    {Label, "", "fraPositionInner",
     "Checking this box turns off the ability to drag the program with the mouse. The widget can be locked "
     "into a certain position in either landscape/portrait mode, it ensures that the widget always appears "
     "exactly where you want it to. Using the fields adjacent, you can assign a default x/y position for "
     "both "
     "Landscape or Portrait mode. When the widget is locked in place (using the Widget Position Locked "
     "option "
     "in the Window Tab), this value is set automatically.",
     5145, 3480, 0, 0},
    {Label, "", "fraPositionInner", "Widget Locked in Landscape:", 0, 3975, 0, 0},
    {List, "cmbWidgetLandscape", "fraPositionInner", "", 2250, 3930, 2205, 315, Key::widgetLandscape,
     H::SaveOn},
    {Label, "", "fraPositionInner", "Landscape Left X pos :", 480, 4455, 0, 0},
    {TextBox, "txtLandscapeHoffset", "fraPositionInner", "", 2250, 4425, 1575, 315, Key::landscapeHoffset,
     H::SaveOn},
    {Label, "", "fraPositionInner", "(px)", 3885, 4455, 0, 0},
    {Label, "", "fraPositionInner", "Landscape Top Y pos :", 480, 4905, 0, 0},
    {TextBox, "txtLandscapeVoffset", "fraPositionInner", "", 2250, 4875, 1575, 315, Key::landscapeYoffset,
     H::SaveOn},
    {Label, "", "fraPositionInner", "(px)", 3885, 4905, 0, 0},
    {Label, "", "fraPositionInner", "Widget Locked in Portrait:", 300, 5550, 0, 0},
    {List, "cmbWidgetPortrait", "fraPositionInner", "", 2250, 5505, 2205, 315, Key::widgetPortrait,
     H::SaveOn},
    {Label, "", "fraPositionInner", "Portrait Left X pos :", 660, 6015, 0, 0},
    {TextBox, "txtPortraitHoffset", "fraPositionInner", "", 2250, 6000, 1575, 315, Key::portraitHoffset,
     H::SaveOn},
    {Label, "", "fraPositionInner", "Portrait Top Y pos :", 720, 6480, 0, 0},
    {TextBox, "txtPortraitYoffset", "fraPositionInner", "", 2250, 6465, 1575, 315, Key::portraitYoffset,
     H::SaveOn},

    // Development.
    {Panel, "fraDevelopment", "", "Development", 240, 1150, 8430, 6663},
    {InnerFrame, "fraDevelopmentInner", "fraDevelopment", "", 870, 300, 7455, 6060},
    {Label, "", "fraDevelopmentInner", "Debug :", 855, 45, 0, 0},
    {List, "cmbDebug", "fraDevelopmentInner", "", 1530, -15, 2505, 315, Key::debug, H::Debug},
    {Label, "", "fraDevelopmentInner",
     "Turning on the debugging will provide extra information in the debug window.  *", 1545, 450, 0, 0},
    {Label, "", "fraDevelopmentInner", "DblClick Command :", -15, 1155, 0, 0},
    {TextBox, "txtDblClickCommand", "fraDevelopmentInner", "", 1515, 1095, 3630, 315, Key::dblClickCommand,
     H::SaveOn},
    {Label, "", "fraDevelopmentInner",
     "Default command to run when the stamp receives a double-click eg %SystemRoot%/system32/ncpa.cpl", 1590,
     1605, 0, 0},
    {Label, "", "fraDevelopmentInner", "Open File :", 645, 2280, 0, 0},
    {TextBox, "txtOpenFile", "fraDevelopmentInner", "", 1515, 2235, 3630, 315, Key::openFile, H::SaveOn},
    {Button, "btnOpenFile", "fraDevelopmentInner", "...", 5175, 2250, 345, 300, std::nullopt,
     H::ChooseOpenFile},
    {Label, "", "fraDevelopmentInner", "Shift+double-clicking on the widget image will open this file. ",
     1560, 2730, 0, 0},
    {Frame, "fraDefaultEditor", "fraDevelopmentInner", "", 45, 3165, 7290, 2625},
    {Label, "lblDebug(7)", "fraDefaultEditor", "Default Editor :", 285, 225, 0, 0},
    {TextBox, "txtDefaultEditor", "fraDefaultEditor", "", 1440, 195, 3630, 315, Key::defaultEditor,
     H::SaveOn},
    {Button, "btnDefaultEditor", "fraDefaultEditor", "...", 5115, 210, 345, 300, std::nullopt,
     H::ChooseDefaultEditor},
    {Label, "lblDebug(9)", "fraDefaultEditor",
     "The default editor is for development use only: it opens the widget's source for editing from the "
     "widget's menu, and only while debug is on.",
     1545, 690, 0, 0},
    {LinkLabel, "lblGitHub", "fraDefaultEditor",
     "The source code of this widget is on GitHub: double-click this link to visit it.", 1530, 1650, 0, 0},

    // Window.
    {Panel, "fraWindow", "", "Window", 240, 1150, 8430, 6300},
    {InnerFrame, "fraWindowInner", "fraWindow", "", 1095, 345, 5715, 5775},
    {Label, "", "fraWindowInner", "Window Level :", 0, 60, 0, 0},
    {List, "cmbWindowLevel", "fraWindowInner", "", 1305, 0, 3720, 315, Key::windowLevel, H::SaveOn},
    {Label, "", "fraWindowInner",
     "This setting controls the relative layering of this widget. You may use it to place it on top of other "
     "windows or underneath. ",
     1320, 570, 0, 0},
    {CheckBox, "chkIgnoreMouse", "fraWindowInner", "Ignore Mouse *", 1335, 1500, 3000, 285, Key::ignoreMouse,
     H::IgnoreMouse},
    {Label, "", "fraWindowInner",
     "Checking this box causes the program to ignore all mouse events except right click menu interactions.",
     1320, 1890, 0, 0},
    {Frame, "fraHiding", "fraWindowInner", "", 480, 2325, 5130, 2010},
    {Label, "", "fraHiding", "Hiding :", 90, 210, 0, 0},
    {CheckBox, "chkWidgetHidden", "fraHiding", "Hiding Widget *", 855, 225, 3000, 285, Key::widgetHidden,
     H::WidgetHidden},
    {Label, "", "fraHiding",
     "Can also be hidden using the widget's right click menu. Note: if set from the menu it will re-appear "
     "automatically within the number of minutes selected below.",
     855, 600, 0, 0},
    {List, "cmbHidingTime", "fraHiding", "", 825, 1680, 3720, 315, Key::hidingTime, H::SaveOn},
    {Label, "", "fraWindowInner", "Opacity:", 555, 4620, 0, 0},
    {Slider, "sliOpacity", "fraWindowInner", "", 1200, 4560, 3870, 390, Key::opacity, H::Opacity, 20, 100},
    {Label, "", "fraWindowInner", "20%", 1290, 5070, 0, 0},
    {Label, "", "fraWindowInner", "Opacity", 2775, 5070, 0, 0},
    {Label, "", "fraWindowInner", "100%", 4650, 5070, 0, 0},
    {Label, "", "fraWindowInner", "Set the program transparency level. *", 1335, 5385, 0, 0},

    // About.
    {Panel, "fraAbout", "", "About", 240, 1150, 8430, 8580},
    {Label, "", "fraAbout", "Version", 1065, 495, 0, 0},
    {Label, "lblMajorVersion", "fraAbout", "", 2730, 510, 225, 240},
    {Label, "lblDotDot", "fraAbout", ".        .", 2940, 510, 495, 225},
    {Label, "lblMinorVersion", "fraAbout", "", 3090, 510, 225, 240},
    {Label, "lblRevisionNum", "fraAbout", "", 3450, 510, 525, 240},
    {Label, "", "fraAbout", "(32bit WoW64)", 3900, 510, 0, 0},
    {Label, "", "fraAbout", "Originator", 1050, 855, 0, 0},
    {Label, "", "fraAbout", "The Veyra project", 2715, 855, 2175, 225},
    {Label, "", "fraAbout", "Current Developer", 1050, 1215, 0, 0},
    {Label, "", "fraAbout", "The Veyra developers", 2715, 1215, 2175, 225},
    {Label, "", "fraAbout", "Target", 1050, 1560, 0, 0},
    {Label, "", "fraAbout", "Windows XP, Vista, 7, 8, 10  && 11 + ReactOS", 2715, 1560, 0, 0},
    {Button, "btnUpdate", "fraAbout", "&Update", 6780, 360, 1470, 360, std::nullopt, H::Update},
    {Button, "btnFacebook", "fraAbout", "&Facebook", 6780, 735, 1470, 360, std::nullopt, H::Facebook},
    {Button, "btnAboutDebugInfo", "fraAbout", "Debug &Info.", 6780, 1110, 1470, 360, std::nullopt,
     H::AboutDebugInfo},
    {Button, "btnDonate", "fraAbout", "&Donate", 6780, 1485, 1470, 360, std::nullopt, H::Donate},
    {TextArea, "txtAboutText", "fraAbout", "", 300, 2205, 8010, 6135},
    {Frame, "fraScrollbarCover", "fraAbout", "", 7980, 1995, 420, 6435},

    // The bottom row.
    {Button, "btnHelp", "", "Help", 240, 10035, 1320, 360, std::nullopt, H::Help},
    {Label, "lblAsterix", "", "All controls marked with a * take effect immediately.", 1920, 10155, 3870,
     300},
    {CheckBox, "chkEnableResizing", "", "Enable Corner Resize", 3225, 10125, 2250, 210, std::nullopt,
     H::EnableResizing},
    {Button, "btnSave", "", "&Save", 6060, 10020, 1320, 360, std::nullopt, H::Save},
    {Button, "btnCancel", "", "&Close", 7440, 10020, 1320, 360, std::nullopt, H::Close},
};

constexpr Tab kTabs[] = {
    {"general", "fraGeneralButton", "imgGeneral", "imgGeneralClicked", "fraGeneral", "general", 3422},
    {"config", "fraConfigButton", "imgConfig", "imgConfigClicked", "fraConfig", "config", 4852},
    {"fonts", "fraFontsButton", "imgFonts", "imgFontsClicked", "fraFonts", "font", 3615},
    {"sounds", "fraSoundsButton", "imgSounds", "imgSoundsClicked", "fraSounds", "sounds", 1965},
    {"position", "fraPositionButton", "imgPosition", "imgPositionClicked", "fraPosition", "position", 7440},
    {"development", "fraDevelopmentButton", "imgDevelopment", "imgDevelopmentClicked", "fraDevelopment",
     "development", 6663},
    {"window", "fraWindowButton", "imgWindow", "imgWindowClicked", "fraWindow", "windows", 6300},
    {"about", "fraAboutButton", "imgAbout", "imgAboutClicked", "fraAbout", "about", 8580},
};

constexpr const char *kFillOrder[] = {
    "chkGaugeFunctions",
    "chkGenStartup",
    "sliGaugeSize",
    "cmbScrollWheelDirection",
    "chkEnableTooltips",
    "chkEnableBalloonTooltips",
    "chkShowTaskbar",
    "chkEnableSounds",
    "cmbDebug",
    "txtDblClickCommand",
    "txtOpenFile",
    "txtDefaultEditor",
    "txtPrefsFont",
    "txtPrefsFontSize",
    "cmbAspectHidden",
    "cmbWidgetPosition",
    "cmbWidgetLandscape",
    "cmbWidgetPortrait",
    "txtLandscapeHoffset",
    "txtLandscapeVoffset",
    "txtPortraitHoffset",
    "txtPortraitYoffset",
    "cmbWindowLevel",
    "chkIgnoreMouse",
    "chkPreventDragging",
    "sliOpacity",
    "chkWidgetHidden",
    "cmbHidingTime",
};

constexpr Key kSavedKeys[] = {
    Key::enableTooltips,
    Key::enableBalloonTooltips,
    Key::showTaskbar,
    Key::gaugeSize,
    Key::scrollWheelDirection,
    Key::gaugeFunctions,
    Key::planetSelection,
    Key::aspectHidden,
    Key::widgetPosition,
    Key::widgetLandscape,
    Key::widgetPortrait,
    Key::prefsFont,
    Key::prefsFontSize,
    Key::prefsFontItalics,
    Key::prefsFontColour,
    Key::windowLevel,
    Key::preventDragging,
    Key::opacity,
    Key::widgetHidden,
    Key::hidingTime,
    Key::ignoreMouse,
    Key::startup,
    Key::enableSounds,
    Key::lastSelectedTab,
    Key::debug,
    Key::dblClickCommand,
    Key::openFile,
    Key::defaultEditor,
    Key::maximiseFormX,
    Key::maximiseFormY,
    // A position typed and saved must survive a restart, so the offsets are written too.
    Key::landscapeHoffset,
    Key::landscapeYoffset,
    Key::portraitHoffset,
    Key::portraitYoffset,
};

}  // namespace

std::span<const Control> controls() {
    return kControls;
}

const Control *findControl(const QString &name) {
    for (const Control &control : kControls)
        if (name == QLatin1String(control.name)) return &control;
    return nullptr;
}

QStringList listItems(const QString &listName) {
    static const QHash<QString, QStringList> items{
        {QStringLiteral("cmbScrollWheelDirection"), {QStringLiteral("up"), QStringLiteral("down")}},
        {QStringLiteral("cmbAspectHidden"),
         {QStringLiteral("none"), QStringLiteral("portrait"), QStringLiteral("landscape")}},
        {QStringLiteral("cmbWidgetPosition"), {QStringLiteral("disabled"), QStringLiteral("enabled")}},
        {QStringLiteral("cmbWidgetLandscape"), {QStringLiteral("disabled"), QStringLiteral("enabled")}},
        {QStringLiteral("cmbWidgetPortrait"), {QStringLiteral("disabled"), QStringLiteral("enabled")}},
        {QStringLiteral("cmbDebug"), {QStringLiteral("Debug OFF"), QStringLiteral("Debug ON")}},
        {QStringLiteral("cmbWindowLevel"),
         {QStringLiteral("Keep below all other windows"), QStringLiteral("Normal"),
          QStringLiteral("Keep on top of other windows")}},
        {QStringLiteral("cmbHidingTime"),
         {QStringLiteral("1 minute"), QStringLiteral("5 minutes"), QStringLiteral("10 minutes"),
          QStringLiteral("20 minutes"), QStringLiteral("30 minutes"), QStringLiteral("I hour")}},
    };
    return items.value(listName);
}

std::span<const Tab> tabs() {
    return kTabs;
}

const Tab *findTab(const QString &name) {
    for (const Tab &tab : kTabs)
        if (name == QLatin1String(tab.name)) return &tab;
    return nullptr;
}

std::span<const char *const> fillOrder() {
    return kFillOrder;
}

std::span<const Key> savedKeys() {
    return kSavedKeys;
}

}  // namespace veyra::prefs
