#pragma once
// The one declaration of every settings key: its name, its place in the start-up read (the list's
// order) and the default that fills an empty value. Reading, completing and saving all walk this list,
// and code names a key only through Key, so a misspelt key does not compile.
#include <array>
#include <cstddef>
#include <cstdint>

namespace veyra {

// KEY(name, default, type); nullptr: an empty value stays empty. The type says how code reads the
// text: Flag is exactly "1", TrueFalse exactly "true", Number the lenient number at its start, Text the
// text itself. The file keeps the exact text whatever the type.
#define VEYRA_SETTING_KEYS(KEY)                  \
    KEY(startup, "1", Flag)                      \
    KEY(gaugeFunctions, "1", Flag)               \
    KEY(planetSelection, "0", Number)            \
    KEY(enableTooltips, "1", Flag)               \
    KEY(enableBalloonTooltips, "1", Flag)        \
    KEY(showTaskbar, "0", Flag)                  \
    KEY(gaugeSize, "25", Number)                 \
    KEY(scrollWheelDirection, "1", Text)         \
    KEY(aspectHidden, "0", Number)               \
    KEY(widgetPosition, "0", Number)             \
    KEY(widgetLandscape, "0", Flag)              \
    KEY(widgetPortrait, "0", Flag)               \
    KEY(landscapeHoffset, nullptr, Number)       \
    KEY(landscapeYoffset, nullptr, Number)       \
    KEY(portraitHoffset, nullptr, Number)        \
    KEY(portraitYoffset, nullptr, Number)        \
    KEY(vLocationPercPrefValue, nullptr, Number) \
    KEY(hLocationPercPrefValue, nullptr, Number) \
    KEY(prefsFont, "times new roman", Text)      \
    KEY(prefsFontSize, "8", Number)              \
    KEY(prefsFontItalics, "false", TrueFalse)    \
    KEY(prefsFontColour, "0", Number)            \
    KEY(enableSounds, "1", Flag)                 \
    KEY(debug, "0", Flag)                        \
    KEY(dblClickCommand, nullptr, Text)          \
    KEY(openFile, nullptr, Text)                 \
    KEY(defaultEditor, nullptr, Text)            \
    KEY(maximiseFormX, nullptr, Number)          \
    KEY(maximiseFormY, nullptr, Number)          \
    KEY(lastSelectedTab, "general", Text)        \
    KEY(skinTheme, "dark", Text)                 \
    KEY(windowLevel, "1", Number)                \
    KEY(preventDragging, "0", Flag)              \
    KEY(opacity, "100", Number)                  \
    KEY(widgetHidden, "0", Flag)                 \
    KEY(hidingTime, "0", Number)                 \
    KEY(ignoreMouse, "0", Flag)                  \
    KEY(firstTimeRun, "true", TrueFalse)

// The keys that have a settings variable, in start-up read order.
enum class Key : std::uint32_t {
#define VEYRA_KEY_ENUMERATOR(name, defaultValue, type) name,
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
#define VEYRA_KEY_ENTRY(name, defaultValue, type) SettingKey{Key::name, #name, defaultValue},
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
