/*
 * Turns two X-macro lists into constants: VEYRA_HOLDERS gives one Holder per entry in namespace
 * holders, and VEYRA_PROCEDURES gives one Procedure per holder and procedure pair in namespace
 * procedures::<holder>. Each constant's text comes from stringising its identifier, so the name in
 * a message cannot drift from the name code uses. A procedure's holder must be in the holder list,
 * or its declaration refers to a holders constant that does not exist and fails to compile. Every
 * constant is inline constexpr, so including the header in many files makes no duplicate
 * definitions.
 */
#pragma once
// Where a failure is reported: the procedure and its holder, as the message names them
// ("… in procedure btnSave_Click of Form planetPrefs"). Users and their bug reports know these names,
// so each is spelled once here, exactly as the messages show it, whatever the code reporting under it
// is called; code refers to procedures::planetPrefs::btnSave_Click.

namespace veyra {

// The kind only chooses a word in the message: kindText in error_report.cpp maps the three values
// to "Module", "Form" and "Class Module", so a new kind needs a case there or it is shown as
// Module.
enum class HolderKind { Module, Form, ClassModule };

// name points at a string literal made by the macro below, so it stays valid for the whole run of
// the program.
struct Holder {
    HolderKind kind;
    const char *name;
};

// Each entry passes the holder's identifier and kind to X; adding a holder is one line here, and
// its identifier becomes both the constant holders::<name> and the text the message shows.
#define VEYRA_HOLDERS(X)                 \
    X(modMain, HolderKind::Module)       \
    X(Module1, HolderKind::Module)       \
    X(Module2, HolderKind::Module)       \
    X(Module3, HolderKind::Module)       \
    X(modTooltips, HolderKind::Module)   \
    X(menuForm, HolderKind::Form)        \
    X(frmTimer, HolderKind::Form)        \
    X(helpForm, HolderKind::Form)        \
    X(planetPrefs, HolderKind::Form)     \
    X(cfMain, HolderKind::ClassModule)   \
    X(cwPlanet, HolderKind::ClassModule) \
    X(cwAbout, HolderKind::ClassModule)

namespace holders {
// #name stringises the identifier, so X(modMain, HolderKind::Module) gives holders::modMain with
// kind Module and name "modMain".
#define VEYRA_DECLARE_HOLDER(name, kind) inline constexpr Holder name{kind, #name};
// The helper is undefined right after use, so it does not reach files that include this header;
// VEYRA_HOLDERS itself stays defined.
VEYRA_HOLDERS(VEYRA_DECLARE_HOLDER)
#undef VEYRA_DECLARE_HOLDER
}  // namespace holders

// The holder is kept by value, so a Procedure is a complete constexpr pair that errorMessageText
// reads without looking anything up.
struct Procedure {
    const char *name;
    Holder holder;
};

// A control's own event procedures (txtOpenFile_Change, chkShowTaskbar_Click …) are named from the
// control table at run time; every other procedure is here.
#define VEYRA_PROCEDURES(X)                        \
    X(modMain, addImagesToImageList)               \
    X(modMain, adjustMainControls)                 \
    X(modMain, checkFirstTime)                     \
    X(modMain, configureTimers)                    \
    X(modMain, createFormOnCurrentDisplay)         \
    X(modMain, getToolSettingsFile)                \
    X(modMain, handleUnhideMode)                   \
    X(modMain, initialiseGlobalVars)               \
    X(modMain, main_routine)                       \
    X(modMain, readSettingsFile)                   \
    X(modMain, setWindowZordering)                 \
    X(modMain, validateInputs)                     \
    X(Module1, ChangeToolTipWidgetDefaultSettings) \
    X(Module1, Form_Unload)                        \
    X(Module1, LoadFileToTB)                       \
    X(Module1, aboutClickEvent)                    \
    X(Module1, changeFont)                         \
    X(Module1, changeFormFont)                     \
    X(Module1, determineScreenDimensions)          \
    X(Module1, displayFontSelector)                \
    X(Module1, fDialogFont)                        \
    X(Module1, fDirExists)                         \
    X(Module1, fFExists)                           \
    X(Module1, fGetINISetting)                     \
    X(Module1, fMulDiv)                            \
    X(Module1, fSpecialFolder)                     \
    X(Module1, getkeypress)                        \
    X(Module1, mainScreen)                         \
    X(Module1, makeProgramPreferencesAvailable)    \
    X(Module1, makeVisibleFormElements)            \
    X(Module1, mnuCoffee_ClickEvent)               \
    X(Module1, mnuSupport_ClickEvent)              \
    X(Module1, readPrefsPosition)                  \
    X(Module1, reloadWidget)                       \
    X(Module1, sPutINISetting)                     \
    X(Module1, setMainTooltips)                    \
    X(Module1, unloadAllForms)                     \
    X(Module1, writePrefsPosition)                 \
    X(Module2, fTwipsPerPixelX)                    \
    X(Module2, fTwipsPerPixelY)                    \
    X(modTooltips, CreateToolTip)                  \
    X(modTooltips, FormatTooltipText)              \
    X(menuForm, mnuAppFolder_Click)                \
    X(menuForm, mnuEditWidget_Click)               \
    X(menuForm, mnuFacebook_Click)                 \
    X(menuForm, mnuHelpHTM_Click)                  \
    X(menuForm, mnuHelpSplash_Click)               \
    X(menuForm, mnuHideWidget_Click)               \
    X(menuForm, mnuLatest_Click)                   \
    X(menuForm, mnuLockWidget_Click)               \
    X(menuForm, mnuProgramPreferences_Click)       \
    X(menuForm, mnuSwitchOff_Click)                \
    X(menuForm, mnuTurnFunctionsOn_Click)          \
    X(menuForm, mnuWidgets_Click)                  \
    X(menuForm, popUpMenu)                         \
    X(frmTimer, revealWidgetTimer_Timer)           \
    X(frmTimer, settingsTimer_Timer)               \
    X(helpForm, picHelp_Click)                     \
    X(planetPrefs, DestroyToolTip)                 \
    X(planetPrefs, Form_Load)                      \
    X(planetPrefs, Form_Resize)                    \
    X(planetPrefs, Form_Unload)                    \
    X(planetPrefs, IsVisible)                      \
    X(planetPrefs, ResizeControls)                 \
    X(planetPrefs, SaveSizes)                      \
    X(planetPrefs, adjustPrefsControls)            \
    X(planetPrefs, adjustPrefsTheme)               \
    X(planetPrefs, btnAboutDebugInfo_Click)        \
    X(planetPrefs, btnCancel_Click)                \
    X(planetPrefs, btnDefaultEditor_Click)         \
    X(planetPrefs, btnFacebook_Click)              \
    X(planetPrefs, btnHelp_Click)                  \
    X(planetPrefs, btnOpenFile_Click)              \
    X(planetPrefs, btnPrefsFont_Click)             \
    X(planetPrefs, btnSave_Click)                  \
    X(planetPrefs, btnUpdate_Click)                \
    X(planetPrefs, chkEnableResizing_Click)        \
    X(planetPrefs, chkPreventDragging_Click)       \
    X(planetPrefs, cmbDebug_Click)                 \
    X(planetPrefs, cmbWidgetPosition_Click)        \
    X(planetPrefs, loadHigherResImages)            \
    X(planetPrefs, loadPrefsAboutText)             \
    X(planetPrefs, mnuAuto_Click)                  \
    X(planetPrefs, mnuDark_Click)                  \
    X(planetPrefs, mnuLight_Click)                 \
    X(planetPrefs, picButtonMouseUpEvent)          \
    X(planetPrefs, populatePrefsComboBoxes)        \
    X(planetPrefs, positionPrefsFramesButtons)     \
    X(planetPrefs, setIconImagesDark)              \
    X(planetPrefs, setIconImagesLight)             \
    X(planetPrefs, setModernThemeColours)          \
    X(planetPrefs, setPrefsTooltips)               \
    X(planetPrefs, setThemeColour)                 \
    X(planetPrefs, setThemeShade)                  \
    X(planetPrefs, setframeHeights)                \
    X(planetPrefs, showLastTab)                    \
    X(planetPrefs, themeTimer_Timer)               \
    X(cfMain, InitAndShowAsFreeForm)               \
    X(cfMain, planetForm_DblClick)                 \
    X(cfMain, planetForm_KeyDown)                  \
    X(cfMain, planetForm_MouseMove)                \
    X(cfMain, planetForm_MouseUp)                  \
    X(cwPlanet, Class_Initialize)                  \
    X(cwPlanet, Draw)                              \
    X(cwPlanet, Hidden)                            \
    X(cwPlanet, W_MouseDown)                       \
    X(cwPlanet, W_MouseWheel)                      \
    X(cwPlanet, W_Paint)                           \
    X(cwPlanet, Zoom)                              \
    X(cwPlanet, ZoomDirection)                     \
    X(cwAbout, Class_Initialize)                   \
    X(cwAbout, Draw)                               \
    X(cwAbout, W_MouseDown)                        \
    X(cwAbout, W_Paint)                            \
    X(cwAbout, show)                               \
    X(cwAbout, tmrFadeIn_Timer)                    \
    X(cwAbout, tmrFadeOut_Timer)

// X(planetPrefs, btnSave_Click) expands to namespace procedures::planetPrefs holding inline
// constexpr Procedure btnSave_Click{"btnSave_Click", ::veyra::holders::planetPrefs}, which
// errorMessageText shows as "Error N (description) in procedure btnSave_Click of Form
// planetPrefs".
#define VEYRA_DECLARE_PROCEDURE(holder, name)                         \
    namespace procedures::holder {                                    \
    inline constexpr Procedure name{#name, ::veyra::holders::holder}; \
    }
// Expanded inside namespace veyra, so each constant is veyra::procedures::<holder>::<name>; one
// procedure name may appear under two holders, as Class_Initialize does under cwPlanet and
// cwAbout, because each holder gets its own namespace, but listing the same pair twice is a
// redefinition and does not compile.
VEYRA_PROCEDURES(VEYRA_DECLARE_PROCEDURE)
#undef VEYRA_DECLARE_PROCEDURE

}  // namespace veyra
