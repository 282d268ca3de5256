#pragma once
// The preferences window described as data: every control with its kind, object name, container,
// caption, place and size in twips, the setting it edits, what it does when it changes, its list items,
// its plain tooltip and its help balloon. The rows are written once, in prefs_control_rows.h; the enum
// Ctl that names the controls and the table the window is built from are both generated from them, so
// a control named in code is a control of the table or the code does not compile.
#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "settings/setting_keys.h"

namespace veyra::prefs {

// Every named control of the window. An element of a control array, object name "name(index)", is
// name_index.
enum class Ctl : unsigned {
#define CONTROL(name, ...) name,
#define ELEMENT(name, index, ...) name##_##index,
#define LABEL(...)
#include "prefs/prefs_control_rows.h"
};

inline constexpr std::size_t kCtlCount = 0
#define CONTROL(...) +1
#define ELEMENT(...) +1
#define LABEL(...)
#include "prefs/prefs_control_rows.h"
    ;

constexpr std::size_t indexOf(Ctl id) {
    return static_cast<std::size_t>(id);
}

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

// The help balloon a control shows under the pointer.
struct Balloon {
    Key shownBy;  // the switch its hover handler tests for "1"
    const char *title;
    const char *text;
};

inline constexpr std::size_t kMaxListItems = 6;

struct Control {
    std::optional<Ctl> id;      // nothing for a label nothing refers to
    const char *name;           // the Qt object name; "" for a label nothing refers to
    std::optional<Ctl> parent;  // the container; nothing for the window itself
    Kind kind;
    const char *caption;  // UTF-8
    int left, top;        // twips, inside the container
    int width, height;    // twips; 0 lets a label take the room its text needs
    std::optional<Key> setting = std::nullopt;
    Handler handler = Handler::None;
    int minimum = 0, maximum = 0;  // sliders
    // A list's items, in list order; the stored value is an item's position.
    std::array<const char *, kMaxListItems> listItems{};
    std::size_t listItemCount = 0;
    const char *tooltip = nullptr;  // the plain tooltip, while tooltips are on
    std::optional<Balloon> balloon = std::nullopt;

    QStringList items() const;
};

std::span<const Control> controls();
// The row of a named control.
const Control &row(Ctl id);
// The row of the control with this object name, for tables that name controls by their Qt name.
const Control *findControl(const QString &name);

struct Tab {
    const char *name;  // the value of lastSelectedTab
    Ctl frame, picture, pictureDown, panel;
    const char *iconStem;  // the tab pictures' file names start with it
    int contentHeight;     // twips, the panel's height while corner resizing is off
};
std::span<const Tab> tabs();
const Tab *findTab(const QString &name);

// The order in which the fill sets the controls from the settings variables.
std::span<const Ctl> fillOrder();

// Keys Save writes, in order: those of its original list and then the four position offsets.
std::span<const Key> savedKeys();

// The example shown in the editor box while debugging is off.
inline constexpr const char *kEditorExample = "/usr/bin/qtcreator";

}  // namespace veyra::prefs
