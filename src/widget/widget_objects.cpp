#include "widget/widget_objects.h"

#include "core/error_report.h"
#include "widget/planet_window.h"

namespace veyra {

WidgetObjects &widgetObjects() {
    static WidgetObjects objects;
    return objects;
}

void throwObjectNotSet() {
    throw ProgramError(errors::kObjectNotSet,
                       QStringLiteral("Object variable or With block variable not set"));
}

PlanetWidget &requirePlanetWidget() {
    if (!widgetObjects().planet) throwObjectNotSet();
    return *widgetObjects().planet;
}

rt::WidgetForm &requirePlanetForm() {
    PlanetWindow *owner = widgetObjects().window;
    if (!owner || !owner->planetForm()) throwObjectNotSet();
    return *owner->planetForm();
}

}  // namespace veyra
