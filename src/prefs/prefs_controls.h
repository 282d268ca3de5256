#pragma once
// The preferences window described as data: every control with its kind, object name, container,
// caption, place and size in twips, the setting it edits and what it does when it changes. One builder
// turns the table into Qt widgets, and whatever walks the controls later (corner resizing, fonts,
// tooltips) walks the same table.
#include <QStringList>
#include <optional>
#include <span>

#include "settings/setting_keys.h"

namespace veyra::prefs {

enum class Kind {
    TabFrame,        // one picture tab: a frame outlined while its panel shows
    TabLabel,        // the caption under a tab's picture
    TabPicture,      // the normal picture of a tab
    TabPictureDown,  // the picture shown while the tab is pressed
    Panel,           // the content frame of a tab, with its caption
    InnerFrame,      // a borderless frame that holds a panel's controls
    Frame,           // a borderless frame inside an inner frame
    Label,
    LinkLabel,  // a label in the highlight colour that reacts to a double-click
    CheckBox,
    List,     // a drop-down list the user picks from
    TextBox,  // single line
    ReadOnlyBox,
    Slider,
    Button,
    TextArea,  // multi-line, read-only, with a vertical scroll bar
};

// What a control does when its value changes or it is clicked, besides what its kind does.
enum class Handler {
    None,
    SaveOn,  // only enables Save
    ShowTaskbar,
    BalloonTooltips,
    IgnoreMouse,
    PreventDragging,
    WidgetHidden,
    AspectHidden,
    Debug,
    WheelDirection,
    WidgetPosition,
    GaugeSize,
    Opacity,
    Help,
    Save,
    Close,
    ChooseOpenFile,
    ChooseDefaultEditor,
    Update,
    Facebook,
    AboutDebugInfo,
    Donate,
    PrefsFont,
    EnableResizing,
};

struct Control {
    Kind kind;
    const char *name;     // the Qt object name; "" for a label nothing refers to
    const char *parent;   // the container's name; "" is the window itself
    const char *caption;  // UTF-8; a list's items are in listItems()
    int left, top;        // twips, inside the container
    int width, height;    // twips; 0 lets a label take the room its text needs
    std::optional<Key> setting = std::nullopt;
    Handler handler = Handler::None;
    int minimum = 0, maximum = 0;  // sliders
};

std::span<const Control> controls();
const Control *findControl(const QString &name);

// The items of a list, in list order; the stored value is an item's position.
QStringList listItems(const QString &listName);

struct Tab {
    const char *name;  // the value of lastSelectedTab
    const char *frame, *picture, *pictureDown, *panel;
    const char *iconStem;  // the tab pictures' file names start with it
    int contentHeight;     // twips, the panel's height while corner resizing is off
};
std::span<const Tab> tabs();
const Tab *findTab(const QString &name);

// The order in which the fill sets the controls from the settings variables.
std::span<const char *const> fillOrder();

// Keys Save writes, in order: those of its original list and then the four position offsets.
std::span<const Key> savedKeys();

// The example shown in the editor box while debugging is off.
inline constexpr const char *kEditorExample = "/usr/bin/qtcreator";

}  // namespace veyra::prefs
