#include "widget/widget_objects.h"

#include "app/error_report.h"
#include "app/globals.h"
#include "widget/cf_main.h"

namespace veyra {

void throwObjectNotSet() {
    throw ProgramError(errors::kObjectNotSet,
                       QStringLiteral("Object variable or With block variable not set"));
}

CwPlanet &requirePlanetWidget() {
    if (!objects().planetWidget) throwObjectNotSet();
    return *objects().planetWidget;
}

rt::WidgetForm &requirePlanetForm() {
    CfMain *owner = objects().fMain;
    if (!owner || !owner->planetForm()) throwObjectNotSet();
    return *owner->planetForm();
}

}  // namespace veyra
