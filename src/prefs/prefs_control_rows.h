// The rows of the preferences window, in building order (a container comes before what it holds, and
// later rows lie over earlier ones). Included with three macros defined, which it undefines again:
//   CONTROL(name, parent, kind, caption, left, top, width, height, extras...)   a named control
//   ELEMENT(name, index, parent, ...)   an element of a control array, object name "name(index)"
//   LABEL(parent, caption, left, top, width, height)   a label nothing refers to
// parent is the container's Ctl or window; places and sizes are in twips. The extras, in any order:
// the Key the control edits, its H:: handler, range(minimum, maximum) of a slider, items(...) of a
// list, tip(text) its plain tooltip and balloon(switch, title, text) or balloon(switch, help::...) its
// help balloon. Texts that several rows share (texts::, help::) are in prefs_controls.cpp.
// No include guard: every inclusion generates something else from the same rows.

// The tab row.
CONTROL(fraGeneralButton, window, TabFrame, "", 240, -15, 930, 1140)
CONTROL(lblGeneral, fraGeneralButton, TabLabel, "General", 195, 855, 705, 240)
CONTROL(imgGeneral, fraGeneralButton, TabPicture, "", 165, 225, 600, 600, tip("Opens the general tab"))
CONTROL(imgGeneralClicked, fraGeneralButton, TabPictureDown, "", 165, 240, 600, 600,
        tip("Opens the general tab"))
CONTROL(fraConfigButton, window, TabFrame, "", 1215, -15, 930, 1140)
CONTROL(lblConfig, fraConfigButton, TabLabel, "Config.", 270, 855, 510, 240)
CONTROL(imgConfig, fraConfigButton, TabPicture, "", 165, 225, 600, 600, tip("Opens the configuration tab"))
CONTROL(imgConfigClicked, fraConfigButton, TabPictureDown, "", 165, 225, 600, 600,
        tip("Opens the configuration tab"))
CONTROL(fraFontsButton, window, TabFrame, "", 2280, -15, 930, 1140)
CONTROL(lblFonts, fraFontsButton, TabLabel, "Fonts", 270, 855, 510, 240)
CONTROL(imgFonts, fraFontsButton, TabPicture, "", 180, 195, 600, 600, tip("Opens the Fonts tab"))
CONTROL(imgFontsClicked, fraFontsButton, TabPictureDown, "", 180, 195, 600, 600, tip("Opens the Fonts tab"))
CONTROL(fraSoundsButton, window, TabFrame, "", 3315, -15, 930, 1140)
CONTROL(lblSounds, fraSoundsButton, TabLabel, "Sounds", 210, 870, 615, 240)
CONTROL(imgSounds, fraSoundsButton, TabPicture, "", 160, 225, 600, 600, tip("Opens the Sounds tab"))
CONTROL(imgSoundsClicked, fraSoundsButton, TabPictureDown, "", 160, 225, 600, 600,
        tip("Opens the Sounds tab"))
CONTROL(fraPositionButton, window, TabFrame, "", 4410, -15, 930, 1140)
CONTROL(lblPosition, fraPositionButton, TabLabel, "Position", 180, 855, 615, 240)
CONTROL(imgPosition, fraPositionButton, TabPicture, "", 160, 225, 600, 600, tip("Opens the Position tab"))
CONTROL(imgPositionClicked, fraPositionButton, TabPictureDown, "", 160, 225, 600, 600,
        tip("Opens the Position tab"))
CONTROL(fraDevelopmentButton, window, TabFrame, "", 5490, -15, 1065, 1140)
CONTROL(lblDevelopment, fraDevelopmentButton, TabLabel, "Development", 45, 855, 960, 240)
CONTROL(imgDevelopment, fraDevelopmentButton, TabPicture, "", 160, 225, 600, 600,
        tip("Opens the Development tab"))
CONTROL(imgDevelopmentClicked, fraDevelopmentButton, TabPictureDown, "", 160, 225, 600, 600,
        tip("Opens the Development tab"))
CONTROL(fraWindowButton, window, TabFrame, "", 6615, -15, 975, 1140)
CONTROL(lblWindow, fraWindowButton, TabLabel, "Window", 180, 855, 615, 240, tip("Opens the Window tab"))
CONTROL(imgWindow, fraWindowButton, TabPicture, "", 160, 225, 600, 600, tip("Opens the Window tab"))
CONTROL(imgWindowClicked, fraWindowButton, TabPictureDown, "", 160, 225, 600, 600,
        tip("Opens the Window tab"))
CONTROL(fraAboutButton, window, TabFrame, "", 7695, -15, 975, 1140)
CONTROL(lblAbout, fraAboutButton, TabLabel, "About", 255, 855, 615, 240)
CONTROL(imgAbout, fraAboutButton, TabPicture, "", 160, 225, 600, 600, tip("Opens the About tab"))
CONTROL(imgAboutClicked, fraAboutButton, TabPictureDown, "", 160, 225, 600, 600)

// General.
CONTROL(fraGeneral, window, Panel, "General", 240, 1150, 8430, 3422,
        balloon(Key::enableBalloonTooltips, help::kGeneral))
CONTROL(fraGeneralInner, fraGeneral, InnerFrame, "", 465, 300, 6600, 1500,
        balloon(Key::enableBalloonTooltips, help::kGeneral))
LABEL(fraGeneralInner, "Stamp Functions :", 510, 165, 0, 0)
CONTROL(chkGaugeFunctions, fraGeneralInner, CheckBox, "Double Click Enabled *", 1995, 180, 3000, 285,
        Key::allFunctionsOn, H::SaveOn,
        tip("When checked this box enables any functionality. Any adjustment takes place instantly. "))
LABEL(fraGeneralInner, "When checked this box enables the double click functionality. That's it! *", 2025,
      540, 0, 0)
LABEL(fraGeneralInner, "Auto Start :", 1140, 1140, 0, 0)
CONTROL(chkGenStartup, fraGeneralInner, CheckBox, texts::kStartupCaption, 2010, 1140, 4000, 285,
        Key::startWithDesktop, H::SaveOn, tip(texts::kStartupTip))

// Config.
CONTROL(fraConfig, window, Panel, "Configuration", 240, 1150, 8430, 4852,
        balloon(Key::enableTooltips, help::kConfig))
CONTROL(fraConfigInner, fraConfig, InnerFrame, "", 435, 435, 6450, 4215,
        balloon(Key::enableTooltips, help::kConfig))
LABEL(fraConfigInner, "Gauge Size :", 885, 105, 0, 0)
CONTROL(sliGaugeSize, fraConfigInner, Slider, "", 1920, 60, 3870, 390, Key::planetSizePercent, H::GaugeSize,
        range(5, 120),
        tip("Adjust to a percentage of the original size. Any adjustment in size takes place instantly (you "
            "can also use Ctrl+Mousewheel hovering over the planet itself)."))
LABEL(fraConfigInner, "5", 1980, 555, 0, 0)
LABEL(fraConfigInner, "25", 2535, 555, 0, 0)
LABEL(fraConfigInner, "50", 3285, 555, 0, 0)
LABEL(fraConfigInner, "75", 4035, 555, 0, 0)
LABEL(fraConfigInner, "100", 4740, 555, 0, 0)
LABEL(fraConfigInner, "120 (%)", 5385, 555, 0, 0)
LABEL(fraConfigInner,
      "Adjust to a percentage of the original size. You can also use Ctrl+Mousewheel. Immediate. *", 2070,
      870, 0, 0)
LABEL(fraConfigInner, "Mouse Wheel Resize :", 255, 1740, 0, 0)
CONTROL(cmbScrollWheelDirection, fraConfigInner, List, "", 1995, 1695, 2505, 315, Key::wheelEnlargeDirection,
        H::WheelDirection, items("up", "down"),
        tip("To change the direction of the mouse scroll wheel when resiziing the planet gauge."))
LABEL(fraConfigInner,
      "The scroll-wheel resizing direction can be determined here. The direction chosen causes the image to "
      "grow. *",
      2025, 2145, 0, 0)
CONTROL(chkEnableTooltips, fraConfigInner, CheckBox, "Enable Tooltips on all Controls", 2010, 2910, 4000, 285,
        Key::enableTooltips, H::SaveOn,
        tip("Check the box to enable tooltips for all controls on the main program"))
CONTROL(chkEnableBalloonTooltips, fraConfigInner, CheckBox, "Enable Balloon Tooltips on all Controls *", 2010,
        3345, 4000, 285, Key::enableBalloonTooltips, H::BalloonTooltips,
        tip("Check the box to enable larger balloon tooltips for all controls on the main program"))
CONTROL(chkShowTaskbar, fraConfigInner, CheckBox, "Show Widget in Taskbar", 2010, 3735, 4000, 285,
        Key::showTaskbar, H::ShowTaskbar, tip("Check the box to show the widget in the taskbar"))

// Fonts.
CONTROL(fraFonts, window, Panel, "Fonts", 240, 1150, 8430, 3615,
        balloon(Key::enableBalloonTooltips, help::kFonts))
CONTROL(fraFontsInner, fraFonts, InnerFrame, "", 765, 285, 6105, 3060,
        balloon(Key::enableBalloonTooltips, help::kFonts))
ELEMENT(lblFontsTab, 0, fraFontsInner, Label, "Config Window Font:", 15, 120, 0, 0,
        tip("The font used for the text of this preferences window."))
CONTROL(txtPrefsFont, fraFontsInner, ReadOnlyBox, "", 1635, 90, 3210, 315, Key::prefsFontName, H::SaveOn,
        tip("Disabled for manual input. Choose a font via the font selector to be used only for this "
            "preferences window"))
CONTROL(btnPrefsFont, fraFontsInner, Button, "Font", 4950, 90, 1035, 315, H::PrefsFont,
        tip("The Font Selector."))
ELEMENT(lblFontsTab, 1, fraFontsInner, Label,
        "Choose a font to be used for the text in this preferences window alone. *", 1620, 480, 0, 0,
        tip("Choose a font with the font selector; it is used for this preferences window alone."))
ELEMENT(lblFontsTab, 2, fraFontsInner, Label, "Font Size :", 705, 1095, 0, 0,
        tip("The size of the font used for this preferences window."))
CONTROL(txtPrefsFontSize, fraFontsInner, ReadOnlyBox, "", 1635, 1065, 600, 315, Key::prefsFontSize,
        tip(texts::kFontSizeHint))
ELEMENT(lblFontsTab, 6, fraFontsInner, Label, "The chosen font size *", 2295, 1095, 0, 0,
        tip(texts::kFontSizeHint))
CONTROL(
    txtPrefsFontCurrentSize, fraFontsInner, ReadOnlyBox, "", 4125, 1065, 600, 315,
    tip(texts::kCurrentFontSizeHint),
    balloon(Key::enableBalloonTooltips, "Help on Setting the Font size Dynamically",
            "This is a read-only text box. It displays the current font as set when dynamic form resizing is "
            "enabled. Drag the right hand corner of the window downward and the form will auto-resize. This "
            "text box will display the resized font currently in operation for informational purposes only."))
CONTROL(lblCurrentFontsTab, fraFontsInner, Label, "Current font", 4875, 1110, 0, 0,
        tip(texts::kCurrentFontSizeHint))
LABEL(fraFontsInner,
      "At the moment the font changes will only affect the preferences screen (that you are now using) as "
      "the main program has no visual text elements that can be adapted to a specific font.",
      1665, 1605, 0, 0)
ELEMENT(lblFontsTab, 7, fraFontsInner, Label,
        "My preferred font for this utility is Centurion Light SF at 8pt size.", 1665, 2535, 0, 0,
        tip(texts::kFontSizeHint))

// Sounds.
CONTROL(fraSounds, window, Panel, "Sounds", 240, 1150, 8430, 1965,
        balloon(Key::enableTooltips, help::kSounds))
CONTROL(fraSoundsInner, fraSounds, InnerFrame, "", 930, 135, 5160, 1755,
        balloon(Key::enableTooltips, help::kSounds))
LABEL(fraSoundsInner, "Audio :", 885, 465, 0, 0)
CONTROL(chkEnableSounds, fraSoundsInner, CheckBox, "Enable Sounds for the Animations ", 1485, 465, 3500, 285,
        Key::enableSounds, H::SaveOn,
        tip("Check this box to enable or disable all of the sounds used during any animation on the main "
            "screen."))
LABEL(fraSoundsInner,
      "When checked, this box enables all the sounds used during any animation/interaction with the main "
      "program.",
      1515, 825, 0, 0)

// Position.
CONTROL(fraPosition, window, Panel, "Position", 240, 1150, 8430, 7440,
        balloon(Key::enableTooltips, help::kPosition))
CONTROL(fraPositionInner, fraPosition, InnerFrame, "", 150, 390, 7680, 6960,
        balloon(Key::enableBalloonTooltips, help::kPosition))
LABEL(fraPositionInner, "Aspect Ratio Hidden Mode :", 120, 45, 0, 0)
CONTROL(cmbAspectHidden, fraPositionInner, List, "", 2265, 0, 2205, 315, Key::hiddenInOrientation,
        H::AspectHidden, items("none", "portrait", "landscape"),
        tip(" Here you can choose whether the widget is hidden by default in either landscape or portrait "
            "mode or not at all. This allows you to have certain widgets that do not obscure the screen in "
            "one mode or another. If you accidentally set it so you can't find it on screen then change the "
            "setting here to none."))
LABEL(fraPositionInner, "*", 4545, 45, 0, 0)
ELEMENT(lblPosition, 6, fraPositionInner, Label,
        "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose "
        "whether this widget is hidden by default in either landscape or portrait mode or not at all. This "
        "option allows you to have certain widgets that do not obscure the screen in either landscape or "
        "portrait. If you accidentally set it so you can't find your widget on screen then change the "
        "setting here to NONE.",
        2265, 450, 0, 0,
        tip("Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can "
            "choose whether this planet widget is hidden by default in either landscape or portrait mode or "
            "not at all. This option allows you to have certain widgets that do not obscure the screen in "
            "either landscape or portrait. If you accidentally set it so you can't find your widget on "
            "screen then change the setting here to NONE."))
LABEL(fraPositionInner, "Widget Position by Percent:", 180, 2145, 0, 0)
CONTROL(cmbWidgetPosition, fraPositionInner, List, "", 2265, 2100, 2205, 315, Key::positionByPercent,
        H::WidgetPosition, items("disabled", "enabled"),
        tip("Tablets only. The widget can be positioned proportionally when switching between "
            "portrait/landscape. If you want to enable this, disable the options below."))
LABEL(fraPositionInner,
      "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. "
      "If you want to enable this, disable the options below.",
      2250, 2550, 0, 0)
CONTROL(chkPreventDragging, fraPositionInner, CheckBox, "Widget Position Locked. *", 2265, 3465, 2800, 285,
        Key::preventDragging, H::PreventDragging,
        tip("Checking this box turns off the ability to drag the program with the mouse. The locking in "
            "position effect takes place instantly."))
LABEL(fraPositionInner,
      "Checking this box turns off the ability to drag the program with the mouse. The widget can be locked "
      "into a certain position in either landscape/portrait mode, it ensures that the widget always appears "
      "exactly where you want it to. Using the fields adjacent, you can assign a default x/y position for "
      "both Landscape or Portrait mode. When the widget is locked in place (using the Widget Position Locked "
      "option in the Window Tab), this value is set automatically.",
      5145, 3480, 0, 0)
LABEL(fraPositionInner, "Widget Locked in Landscape:", 0, 3975, 0, 0)
CONTROL(
    cmbWidgetLandscape, fraPositionInner, List, "", 2250, 3930, 2205, 315, Key::placeInLandscape, H::SaveOn,
    items("disabled", "enabled"),
    tip("The widget can be locked into landscape mode, it ensures that the widget always appears where you "
        "want it to. Using the fields below, you can assign a default x/y position for Landscape mode. "))
LABEL(fraPositionInner, "Landscape Left X pos :", 480, 4455, 0, 0)
CONTROL(txtLandscapeHoffset, fraPositionInner, TextBox, "", 2250, 4425, 1575, 315, Key::landscapeLeft,
        H::SaveOn, tip("Field to hold the horizontal offset for the widget position in landscape mode."))
LABEL(fraPositionInner, "(px)", 3885, 4455, 0, 0)
LABEL(fraPositionInner, "Landscape Top Y pos :", 480, 4905, 0, 0)
CONTROL(txtLandscapeVoffset, fraPositionInner, TextBox, "", 2250, 4875, 1575, 315, Key::landscapeTop,
        H::SaveOn, tip("Field to hold the vertical offset for the widget position in landscape mode."))
LABEL(fraPositionInner, "(px)", 3885, 4905, 0, 0)
LABEL(fraPositionInner, "Widget Locked in Portrait:", 300, 5550, 0, 0)
CONTROL(
    cmbWidgetPortrait, fraPositionInner, List, "", 2250, 5505, 2205, 315, Key::placeInPortrait, H::SaveOn,
    items("disabled", "enabled"),
    tip("The widget can be locked into portrait mode, it ensures that the widget always appears where you "
        "want it to. Using the fields below, you can assign a default x/y position for portrait mode. "))
LABEL(fraPositionInner, "Portrait Left X pos :", 660, 6015, 0, 0)
CONTROL(txtPortraitHoffset, fraPositionInner, TextBox, "", 2250, 6000, 1575, 315, Key::portraitLeft,
        H::SaveOn, tip("Field to hold the horizontal offset for the widget position in portrait mode."))
LABEL(fraPositionInner, "Portrait Top Y pos :", 720, 6480, 0, 0)
CONTROL(txtPortraitYoffset, fraPositionInner, TextBox, "", 2250, 6465, 1575, 315, Key::portraitTop, H::SaveOn,
        tip("Field to hold the vertical offset for the widget position in portrait mode."))

// Development.
CONTROL(fraDevelopment, window, Panel, "Development", 240, 1150, 8430, 6663,
        balloon(Key::enableBalloonTooltips, help::kDevelopment))
CONTROL(fraDevelopmentInner, fraDevelopment, InnerFrame, "", 870, 390, 7455, 6060,
        balloon(Key::enableBalloonTooltips, help::kDevelopment))
LABEL(fraDevelopmentInner, "Debug :", 855, 45, 0, 0)
CONTROL(cmbDebug, fraDevelopmentInner, List, "", 1530, -15, 2505, 315, Key::debugMode, H::Debug,
        items("Debug OFF", "Debug ON"), tip("Choose to set debug mode."))
LABEL(fraDevelopmentInner, "Turning on the debugging will provide extra information in the debug window.  *",
      1545, 450, 0, 0)
LABEL(fraDevelopmentInner, "DblClick Command :", -15, 1155, 0, 0)
CONTROL(txtDblClickCommand, fraDevelopmentInner, TextBox, "", 1515, 1095, 3630, 315, Key::doubleClickCommand,
        H::SaveOn, tip(texts::kDblClickTip))
LABEL(fraDevelopmentInner, texts::kDblClickNote, 1590, 1605, 0, 0)
LABEL(fraDevelopmentInner, "Open File :", 645, 2280, 0, 0)
CONTROL(txtOpenFile, fraDevelopmentInner, TextBox, "", 1515, 2235, 3630, 315, Key::shiftDoubleClickFile,
        H::SaveOn, tip("Enter a particular file for the gauge to run or open when double-clicked."))
CONTROL(btnOpenFile, fraDevelopmentInner, Button, "...", 5175, 2250, 345, 300, H::ChooseOpenFile,
        tip("Click to select a particular file for the gauge to run or open when double-clicked."))
LABEL(fraDevelopmentInner, "Shift+double-clicking on the widget image will open this file. ", 1560, 2730, 0,
      0)
CONTROL(fraDefaultEditor, fraDevelopmentInner, Frame, "", 45, 3165, 7290, 2625)
ELEMENT(lblDebug, 7, fraDefaultEditor, Label, "Default Editor :", 285, 225, 0, 0)
CONTROL(txtDefaultEditor, fraDefaultEditor, TextBox, "", 1440, 195, 3630, 315, Key::editorPath, H::SaveOn)
CONTROL(btnDefaultEditor, fraDefaultEditor, Button, "...", 5115, 210, 345, 300, H::ChooseDefaultEditor,
        tip("Click to select the editor to use when editing the widget's source in debug mode."))
ELEMENT(lblDebug, 9, fraDefaultEditor, Label,
        "The default editor is for development use only: it opens the widget's source for editing from the "
        "widget's menu, and only while debug is on.",
        1545, 690, 0, 0)
CONTROL(lblGitHub, fraDefaultEditor, LinkLabel,
        "The source code of this widget is on GitHub: double-click this link to visit it.", 1530, 1650, 0, 0)

// Window.
CONTROL(fraWindow, window, Panel, "Window", 240, 1150, 8430, 6300,
        balloon(Key::enableTooltips, help::kWindow))
CONTROL(fraWindowInner, fraWindow, InnerFrame, "", 1095, 390, 5715, 5775,
        balloon(Key::enableTooltips, help::kWindow))
LABEL(fraWindowInner, "Window Level :", 0, 60, 0, 0)
CONTROL(
    cmbWindowLevel, fraWindowInner, List, "", 1305, 0, 3720, 315, Key::windowLevel, H::SaveOn,
    items("Keep below all other windows", "Normal", "Keep on top of other windows"),
    tip("You can determine the window position here. Set to bottom to keep the widget below other windows."))
LABEL(fraWindowInner,
      "This setting controls the relative layering of this widget. You may use it to place it on top of "
      "other windows or underneath. ",
      1320, 570, 0, 0)
CONTROL(chkIgnoreMouse, fraWindowInner, CheckBox, "Ignore Mouse *", 1335, 1500, 3000, 285, Key::ignoreMouse,
        H::IgnoreMouse, tip("Checking this box causes the program to ignore all mouse events."))
LABEL(fraWindowInner,
      "Checking this box causes the program to ignore all mouse events except right click menu interactions.",
      1320, 1890, 0, 0)
CONTROL(fraHiding, fraWindowInner, Frame, "", 480, 2325, 5130, 2010)
LABEL(fraHiding, "Hiding :", 90, 210, 0, 0)
CONTROL(chkWidgetHidden, fraHiding, CheckBox, "Hiding Widget *", 855, 225, 3000, 285, Key::widgetHidden,
        H::WidgetHidden)
LABEL(fraHiding,
      "Can also be hidden using the widget's right click menu. Note: if set from the menu it will re-appear "
      "automatically within the number of minutes selected below.",
      855, 600, 0, 0)
CONTROL(cmbHidingTime, fraHiding, List, "", 825, 1680, 3720, 315, Key::hideDurationChoice, H::SaveOn,
        items("1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"), tip("."))
LABEL(fraWindowInner, "Opacity:", 555, 4620, 0, 0)
CONTROL(sliOpacity, fraWindowInner, Slider, "", 1200, 4560, 3870, 390, Key::opacityPercent, H::Opacity,
        range(20, 100),
        tip("Set the transparency of the program. Any change in opacity takes place instantly."))
LABEL(fraWindowInner, "20%", 1290, 5070, 0, 0)
LABEL(fraWindowInner, "Opacity", 2775, 5070, 0, 0)
LABEL(fraWindowInner, "100%", 4650, 5070, 0, 0)
LABEL(fraWindowInner, "Set the program transparency level. *", 1335, 5385, 0, 0)

// About.
CONTROL(
    fraAbout, window, Panel, "About", 240, 1150, 8430, 8580,
    balloon(Key::enableTooltips, "Help on the About Tab",
            "The About tab shows the version of this program, who wrote it and with what help. The buttons "
            "here take you to the support pages, the updates and the other widgets of this kind."))
LABEL(fraAbout, "Version", 1065, 495, 0, 0)
CONTROL(lblMajorVersion, fraAbout, Label, "", 2730, 510, 225, 240)
CONTROL(lblDotDot, fraAbout, Label, ".        .", 2940, 510, 495, 225)
CONTROL(lblMinorVersion, fraAbout, Label, "", 3090, 510, 225, 240)
CONTROL(lblRevisionNum, fraAbout, Label, "", 3450, 510, 525, 240)
LABEL(fraAbout, texts::kBuild, 3900, 510, 0, 0)
LABEL(fraAbout, "Originator", 1050, 855, 0, 0)
LABEL(fraAbout, "The Veyra project", 2715, 855, 2175, 225)
LABEL(fraAbout, "Current Developer", 1050, 1215, 0, 0)
LABEL(fraAbout, "The Veyra developers", 2715, 1215, 2175, 225)
LABEL(fraAbout, "Target", 1050, 1560, 0, 0)
LABEL(fraAbout, texts::kTarget, 2715, 1560, 0, 0)
CONTROL(btnUpdate, fraAbout, Button, "&Update", 6780, 390, 1470, 360, H::Update,
        tip("Here you can visit the update location where you can download new versions of the programs."))
CONTROL(btnFacebook, fraAbout, Button, "&Facebook", 6780, 765, 1470, 360, H::Facebook,
        tip("This will link you to the our Vevidazev/Odavorarev program users Group."))
CONTROL(btnAboutDebugInfo, fraAbout, Button, "Debug &Info.", 6780, 1140, 1470, 360, H::AboutDebugInfo,
        tip("This gives access to the debugging tool"))
CONTROL(btnDonate, fraAbout, Button, "&Donate", 6780, 1515, 1470, 360, H::Donate,
        tip("Buy me a Kofi! This button opens a browser window and connects to Kofi donation page"))
CONTROL(txtAboutText, fraAbout, TextArea, "", 300, 2205, 8010, 6135)
CONTROL(fraScrollbarCover, fraAbout, Frame, "", 7980, 1995, 420, 6435)

// The bottom row.
CONTROL(btnHelp, window, Button, "Help", 240, 10035, 1320, 360, H::Help, tip("Open the help utility"))
CONTROL(lblAsterix, window, Label, "All controls marked with a * take effect immediately.", 1920, 10155, 3870,
        300)
CONTROL(chkEnableResizing, window, CheckBox, "Enable Corner Resize", 3225, 10125, 2250, 210,
        H::EnableResizing, tip("Provides an alternative method of supporting high DPI screens."),
        balloon(Key::enableTooltips, "Help on Resizing",
                "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
                "window. It provides an alternative method of supporting high DPI screens."))
CONTROL(btnSave, window, Button, "&Save", 6060, 10020, 1320, 360, H::Save,
        tip("Save the changes you have made to the preferences"))
CONTROL(btnCancel, window, Button, "&Close", 7440, 10020, 1320, 360, H::Close, tip("Close the utility"))

#undef CONTROL
#undef ELEMENT
#undef LABEL
