#pragma once
// The plain hover texts of the program: the preferences window's controls and the planet widget.
#include <QList>
#include <QString>

class QWidget;

namespace veyra::rt {
class WidgetBase;
}

namespace veyra {

// The hover text the planet widget carries while tooltips are on.
inline constexpr char kWidgetHoverText[] = "Use CTRL+mouse scrollwheel up/down to resize.";

// Applies the tooltip settings to the widget: its hover text while enableTooltips is "1", none
// otherwise, and the preferences font for the tooltips the widget runtime draws.
void applyWidgetTooltips(rt::WidgetBase &planet);

struct PlainTooltip {
    QString control;  // object name; an element of a control array is "name(index)"
    QString text;
};

const QList<PlainTooltip> &plainTooltipTable();

// Gives every control of the table found under window its hover text while enableTooltips is "1",
// and clears them all otherwise.
void setPrefsTooltips(QWidget *window);

}  // namespace veyra
