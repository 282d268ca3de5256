#include "prefs/tooltips.h"

#include <QWidget>

#include "core/error_report.h"
#include "core/numeric_text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_base.h"
#include "prefs/prefs_font.h"
#include "settings/setting_values.h"

namespace veyra {
namespace {

QString s(const char *text) {
    return QString::fromUtf8(text);
}

bool tooltipsOn() {
    return setting(Key::enableTooltips) == QLatin1String("1");
}

// The runtime's tooltips take the preferences font, as the preferences window does.
void setRuntimeTooltipFont() {
    trappedVoid("ChangeToolTipWidgetDefaultSettings", holders::Module1, [] {
        rt::Runtime::instance().setToolTipFont(installedFontFamily(setting(Key::prefsFont)),
                                               fontSizeFromSetting(setting(Key::prefsFontSize)));
    });
}

}  // namespace

void applyWidgetTooltips(rt::WidgetBase &planet) {
    trappedVoid("setMainTooltips", holders::Module1, [&planet] {
        planet.setToolTip(tooltipsOn() ? QString::fromLatin1(kWidgetHoverText) : QString());
        setRuntimeTooltipFont();
    });
}

const QList<PlainTooltip> &plainTooltipTable() {
    static const QString landscapeHorizontal =
        s("Field to hold the horizontal offset for the widget position in landscape mode.");
    static const QString fontSizeHint = s("Choose a font size that fits the text boxes");
    static const QList<PlainTooltip> table = {
        {s("imgConfig"), s("Opens the configuration tab")},
        {s("imgConfigClicked"), s("Opens the configuration tab")},
        {s("imgDevelopment"), s("Opens the Development tab")},
        {s("imgDevelopmentClicked"), s("Opens the Development tab")},
        {s("imgPosition"), s("Opens the Position tab")},
        {s("imgPositionClicked"), s("Opens the Position tab")},
        {s("btnSave"), s("Save the changes you have made to the preferences")},
        {s("btnHelp"), s("Open the help utility")},
        {s("imgSounds"), s("Opens the Sounds tab")},
        {s("imgSoundsClicked"), s("Opens the Sounds tab")},
        {s("btnCancel"), s("Close the utility")},
        {s("imgWindow"), s("Opens the Window tab")},
        {s("imgWindowClicked"), s("Opens the Window tab")},
        {s("lblWindow"), s("Opens the Window tab")},
        {s("imgFonts"), s("Opens the Fonts tab")},
        {s("imgFontsClicked"), s("Opens the Fonts tab")},
        {s("imgGeneral"), s("Opens the general tab")},
        {s("imgGeneralClicked"), s("Opens the general tab")},
        {s("lblPosition(6)"), s("Tablets only. Don't fiddle with this unless you really know what you are "
                                "doing. Here you can choose "
                                "whether this planet widget is hidden by default in either landscape or "
                                "portrait mode or not at all. "
                                "This option allows you to have certain widgets that do not obscure the "
                                "screen in either landscape or "
                                "portrait. If you accidentally set it so you can't find your widget on "
                                "screen then change the setting "
                                "here to NONE.")},
        {s("chkGenStartup"),
         s("Check this box to enable the automatic start of the program when Windows is started.")},
        {s("chkGaugeFunctions"),
         s("When checked this box enables any functionality. Any adjustment takes place instantly. ")},
        {s("txtPortraitYoffset"),
         s("Field to hold the vertical offset for the widget position in portrait mode.")},
        {s("txtPortraitHoffset"),
         s("Field to hold the horizontal offset for the widget position in portrait mode.")},
        {s("txtLandscapeVoffset"),
         s("Field to hold the vertical offset for the widget position in landscape mode.")},
        {s("txtLandscapeHoffset"), landscapeHorizontal},
        {s("cmbWidgetLandscape"),
         s("The widget can be locked into landscape mode, it ensures that the widget always appears where "
           "you want "
           "it to. Using the fields below, you can assign a default x/y position for Landscape mode. ")},
        {s("cmbWidgetPortrait"),
         s("The widget can be locked into portrait mode, it ensures that the widget always appears where you "
           "want "
           "it to. Using the fields below, you can assign a default x/y position for portrait mode. ")},
        {s("cmbWidgetPosition"), s("Tablets only. The widget can be positioned proportionally when switching "
                                   "between portrait/landscape. "
                                   "If you want to enable this, disable the options below.")},
        {s("cmbAspectHidden"), s(" Here you can choose whether the widget is hidden by default in either "
                                 "landscape or portrait mode or "
                                 "not at all. This allows you to have certain widgets that do not obscure "
                                 "the screen in one mode or "
                                 "another. If you accidentally set it so you can't find it on screen then "
                                 "change the setting here to "
                                 "none.")},
        {s("chkEnableSounds"), s("Check this box to enable or disable all of the sounds used during any "
                                 "animation on the main screen.")},
        {s("btnDefaultEditor"),
         s("Click to select the editor to use when editing the widget's source in debug mode.")},
        {s("txtDblClickCommand"), s("Enter a Windows command for the gauge to operate when double-clicked.")},
        {s("btnOpenFile"),
         s("Click to select a particular file for the gauge to run or open when double-clicked.")},
        {s("txtOpenFile"), s("Enter a particular file for the gauge to run or open when double-clicked.")},
        {s("cmbDebug"), s("Choose to set debug mode.")},
        {s("btnPrefsFont"), s("The Font Selector.")},
        {s("txtPrefsFont"), s("Disabled for manual input. Choose a font via the font selector to be used "
                              "only for this preferences "
                              "window")},
        {s("txtPrefsFontSize"), fontSizeHint},
        {s("cmbWindowLevel"), s("You can determine the window position here. Set to bottom to keep the "
                                "widget below other windows.")},
        {s("cmbHidingTime"), s(".")},
        {s("chkEnableResizing"), s("Provides an alternative method of supporting high DPI screens.")},
        {s("chkPreventDragging"), s("Checking this box turns off the ability to drag the program with the "
                                    "mouse. The locking in position "
                                    "effect takes place instantly.")},
        {s("chkIgnoreMouse"), s("Checking this box causes the program to ignore all mouse events.")},
        {s("sliOpacity"),
         s("Set the transparency of the program. Any change in opacity takes place instantly.")},
        {s("cmbScrollWheelDirection"),
         s("To change the direction of the mouse scroll wheel when resiziing the planet gauge.")},
        {s("chkEnableBalloonTooltips"),
         s("Check the box to enable larger balloon tooltips for all controls on the main program")},
        {s("chkShowTaskbar"), s("Check the box to show the widget in the taskbar")},
        {s("chkEnableTooltips"), s("Check the box to enable tooltips for all controls on the main program")},
        {s("sliGaugeSize"), s("Adjust to a percentage of the original size. Any adjustment in size takes "
                              "place instantly (you can also "
                              "use Ctrl+Mousewheel hovering over the planet itself).")},
        {s("btnFacebook"), s("This will link you to the our Vevidazev/Odavorarev program users Group.")},
        {s("imgAbout"), s("Opens the About tab")},
        {s("btnAboutDebugInfo"), s("This gives access to the debugging tool")},
        {s("btnDonate"),
         s("Buy me a Kofi! This button opens a browser window and connects to Kofi donation page")},
        {s("btnUpdate"),
         s("Here you can visit the update location where you can download new versions of the programs.")},
        {s("lblFontsTab(0)"), s("The font used for the text of this preferences window.")},
        {s("lblFontsTab(1)"),
         s("Choose a font with the font selector; it is used for this preferences window alone.")},
        {s("lblFontsTab(2)"), s("The size of the font used for this preferences window.")},
        {s("lblFontsTab(6)"), fontSizeHint},
        {s("lblFontsTab(7)"), fontSizeHint},
        {s("txtPrefsFontCurrentSize"),
         s("Disabled for manual input. Shows the current font size when form resizing is enabled.")},
        {s("lblCurrentFontsTab"),
         s("Disabled for manual input. Shows the current font size when form resizing is enabled.")},
    };
    return table;
}

void setPrefsTooltips(QWidget *window) {
    trappedVoid("setPrefsTooltips", holders::planetPrefs, [&] {
        if (!window) return;
        const bool on = tooltipsOn();
        for (const PlainTooltip &tip : plainTooltipTable())
            if (auto *control = window->findChild<QWidget *>(tip.control))
                control->setToolTip(on ? tip.text : QString());
    });
}

}  // namespace veyra
