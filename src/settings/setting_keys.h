#pragma once
// The one declaration of every settings key: its name, its place in the start-up read (the list's
// order) and the default that fills an empty value. Reading, completing and saving all walk this list,
// and code names a key only through Key, so a misspelt key does not compile.
#include <array>
#include <cstddef>

namespace veyra {

// KEY(name, default); nullptr: an empty value stays empty.
#define VEYRA_SETTING_KEYS(KEY)          \
    KEY(startup, "1")                    \
    KEY(gaugeFunctions, "1")             \
    KEY(planetSelection, "0")            \
    KEY(enableTooltips, "1")             \
    KEY(enableBalloonTooltips, "1")      \
    KEY(showTaskbar, "0")                \
    KEY(gaugeSize, "25")                 \
    KEY(scrollWheelDirection, "1")       \
    KEY(aspectHidden, "0")               \
    KEY(widgetPosition, "0")             \
    KEY(widgetLandscape, "0")            \
    KEY(widgetPortrait, "0")             \
    KEY(landscapeHoffset, nullptr)       \
    KEY(landscapeYoffset, nullptr)       \
    KEY(portraitHoffset, nullptr)        \
    KEY(portraitYoffset, nullptr)        \
    KEY(vLocationPercPrefValue, nullptr) \
    KEY(hLocationPercPrefValue, nullptr) \
    KEY(prefsFont, "times new roman")    \
    KEY(prefsFontSize, "8")              \
    KEY(prefsFontItalics, "false")       \
    KEY(prefsFontColour, "0")            \
    KEY(enableSounds, "1")               \
    KEY(debug, "0")                      \
    KEY(dblClickCommand, nullptr)        \
    KEY(openFile, nullptr)               \
    KEY(defaultEditor, nullptr)          \
    KEY(maximiseFormX, nullptr)          \
    KEY(maximiseFormY, nullptr)          \
    KEY(lastSelectedTab, "general")      \
    KEY(skinTheme, "dark")               \
    KEY(windowLevel, "1")                \
    KEY(preventDragging, "0")            \
    KEY(opacity, "100")                  \
    KEY(widgetHidden, "0")               \
    KEY(hidingTime, "0")                 \
    KEY(ignoreMouse, "0")                \
    KEY(firstTimeRun, "true")

// The keys that have a settings variable, in start-up read order.
enum class Key : std::size_t {
#define VEYRA_KEY_ENUMERATOR(name, defaultValue) name,
    VEYRA_SETTING_KEYS(VEYRA_KEY_ENUMERATOR)
#undef VEYRA_KEY_ENUMERATOR
};

// Keys that live only in the file, without a settings variable: the hand-over request of a second
// copy and the preferences window's position.
enum class FileKey { unhide, formXPos, formYPos };

struct SettingKey {
    Key key;
    const char *name;
    const char *defaultValue;  // nullptr: an empty value stays empty
};

inline constexpr std::array kSettingKeys{
#define VEYRA_KEY_ENTRY(name, defaultValue) SettingKey{Key::name, #name, defaultValue},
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
