#pragma once
// The one declaration of every settings key: its name, its place in the start-up read (the list's
// order) and the default that fills an empty value. Reading, completing and saving all walk this list,
// and code names a key only through Key, so a misspelt key does not compile.
#include <array>
#include <cstddef>
#include <cstdint>

namespace veyra {

// KEY(name, file name, default, type). The name is what code calls the key (Key::name, the typed
// reader and setter); the file name is how settings.ini spells it and never changes, so a key can be
// given a clearer name in code without touching anyone's file. nullptr: an empty value stays empty.
// The type says how code reads and writes the text: Flag is on exactly for "1" and written "1"/"0";
// NotZero is on for anything but exactly "0" and written "1"/"0"; Choice is the number of a list
// item, read only from its exact decimal text ("3", not "03" or "3.0"; anything else is -1); TrueFalse is on
// exactly for "true" and written "true"/"false"; Boolean is read as a yes/no in any case ("True", "true") or
// as a non-zero number and written "True"/"False"; Number is the lenient number at the start of the text;
// Text the text itself. The file keeps the exact text whatever the type.
#define VEYRA_SETTING_KEYS(KEY)                                       \
    KEY(startWithDesktop, "startup", "1", Flag)                       \
    KEY(allFunctionsOn, "gaugeFunctions", "1", Flag)                  \
    KEY(planetSelection, "planetSelection", "0", Number)              \
    KEY(enableTooltips, "enableTooltips", "1", Flag)                  \
    KEY(enableBalloonTooltips, "enableBalloonTooltips", "1", Flag)    \
    KEY(showTaskbar, "showTaskbar", "0", NotZero)                     \
    KEY(planetSizePercent, "gaugeSize", "25", Number)                 \
    KEY(wheelEnlargeDirection, "scrollWheelDirection", "1", Text)     \
    KEY(hiddenInOrientation, "aspectHidden", "0", Choice)             \
    KEY(positionByPercent, "widgetPosition", "0", Number)             \
    KEY(placeInLandscape, "widgetLandscape", "0", Flag)               \
    KEY(placeInPortrait, "widgetPortrait", "0", Flag)                 \
    KEY(landscapeLeft, "landscapeHoffset", nullptr, Number)           \
    KEY(landscapeTop, "landscapeYoffset", nullptr, Number)            \
    KEY(portraitLeft, "portraitHoffset", nullptr, Number)             \
    KEY(portraitTop, "portraitYoffset", nullptr, Number)              \
    KEY(verticalPercent, "vLocationPercPrefValue", nullptr, Number)   \
    KEY(horizontalPercent, "hLocationPercPrefValue", nullptr, Number) \
    KEY(prefsFontName, "prefsFont", "times new roman", Text)          \
    KEY(prefsFontSize, "prefsFontSize", "8", Number)                  \
    KEY(prefsFontItalics, "prefsFontItalics", "false", Boolean)       \
    KEY(prefsFontColour, "prefsFontColour", "0", Number)              \
    KEY(enableSounds, "enableSounds", "1", Flag)                      \
    KEY(debugMode, "debug", "0", Flag)                                \
    KEY(doubleClickCommand, "dblClickCommand", nullptr, Text)         \
    KEY(shiftDoubleClickFile, "openFile", nullptr, Text)              \
    KEY(editorPath, "defaultEditor", nullptr, Text)                   \
    KEY(planetLeft, "maximiseFormX", nullptr, Number)                 \
    KEY(planetTop, "maximiseFormY", nullptr, Number)                  \
    KEY(lastSelectedTab, "lastSelectedTab", "general", Text)          \
    KEY(prefsTheme, "skinTheme", "dark", Text)                        \
    KEY(windowLevel, "windowLevel", "1", Number)                      \
    KEY(preventDragging, "preventDragging", "0", Flag)                \
    KEY(opacityPercent, "opacity", "100", Number)                     \
    KEY(widgetHidden, "widgetHidden", "0", Flag)                      \
    KEY(hideDurationChoice, "hidingTime", "0", Choice)                \
    KEY(ignoreMouse, "ignoreMouse", "0", Flag)                        \
    KEY(firstTimeRun, "firstTimeRun", "true", TrueFalse)

// The keys that have a settings variable, in start-up read order.
enum class Key : std::uint32_t {
#define VEYRA_KEY_ENUMERATOR(name, fileName, defaultValue, type) name,
    VEYRA_SETTING_KEYS(VEYRA_KEY_ENUMERATOR)
#undef VEYRA_KEY_ENUMERATOR
};

// Keys that live only in the file, without a settings variable: the hand-over request of a second
// copy and the preferences window's position.
enum class FileKey { unhide, formXPos, formYPos };

struct SettingKey {
    Key key;
    const char *name;          // as the file spells it
    const char *defaultValue;  // nullptr: an empty value stays empty
};

inline constexpr std::array kSettingKeys{
#define VEYRA_KEY_ENTRY(name, fileName, defaultValue, type) SettingKey{Key::name, fileName, defaultValue},
    VEYRA_SETTING_KEYS(VEYRA_KEY_ENTRY)
#undef VEYRA_KEY_ENTRY
};

constexpr const char *keyName(Key key) {
    return kSettingKeys[static_cast<std::size_t>(key)].name;
}

constexpr const char *keyName(FileKey key) {
    switch (key) {
        case FileKey::unhide:
            return "unhide";
        case FileKey::formXPos:
            return "formXPos";
        case FileKey::formYPos:
            return "formYPos";
    }
    return "";
}

}  // namespace veyra
