#pragma once
// The one declaration of every settings key: its name, its place in the start-up read (the table's
// order) and the default that fills an empty value. Reading, completing and saving all walk this table.
#include <array>

namespace veyra {

struct SettingKey {
    const char *name;
    const char *defaultValue;  // nullptr: an empty value stays empty
};

inline constexpr std::array<SettingKey, 38> kSettingKeys{{
    {"startup", "1"},
    {"gaugeFunctions", "1"},
    {"planetSelection", "0"},
    {"enableTooltips", "1"},
    {"enableBalloonTooltips", "1"},
    {"showTaskbar", "0"},
    {"gaugeSize", "25"},
    {"scrollWheelDirection", "1"},
    {"aspectHidden", "0"},
    {"widgetPosition", "0"},
    {"widgetLandscape", "0"},
    {"widgetPortrait", "0"},
    {"landscapeHoffset", nullptr},
    {"landscapeYoffset", nullptr},
    {"portraitHoffset", nullptr},
    {"portraitYoffset", nullptr},
    {"vLocationPercPrefValue", nullptr},
    {"hLocationPercPrefValue", nullptr},
    {"prefsFont", "times new roman"},
    {"prefsFontSize", "8"},
    {"prefsFontItalics", "false"},
    {"prefsFontColour", "0"},
    {"enableSounds", "1"},
    {"debug", "0"},
    {"dblClickCommand", nullptr},
    {"openFile", nullptr},
    {"defaultEditor", nullptr},
    {"maximiseFormX", nullptr},
    {"maximiseFormY", nullptr},
    {"lastSelectedTab", "general"},
    {"skinTheme", "dark"},
    {"windowLevel", "1"},
    {"preventDragging", "0"},
    {"opacity", "100"},
    {"widgetHidden", "0"},
    {"hidingTime", "0"},
    {"ignoreMouse", "0"},
    {"firstTimeRun", "true"},
}};

// Keys written outside the start-up read.
inline constexpr const char *kUnhideKey = "unhide";
inline constexpr const char *kPrefsXKey = "formXPos";
inline constexpr const char *kPrefsYKey = "formYPos";

}  // namespace veyra
