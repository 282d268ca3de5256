#pragma once
// The widget's objects: the planet window with its owner, the planet widget and the about overlay. Each
// exists from the first start-up until the forms are unloaded. For code that cannot go on without one,
// a missing one is the "object not set" failure of the error convention.
namespace veyra::rt {
class WidgetForm;
}

namespace veyra {

class PlanetWindow;
class PlanetWidget;
class AboutOverlay;

struct WidgetObjects {
    PlanetWindow *window = nullptr;
    PlanetWidget *planet = nullptr;
    AboutOverlay *about = nullptr;
};

WidgetObjects &widgetObjects();

PlanetWidget &requirePlanetWidget();
rt::WidgetForm &requirePlanetForm();
// Throws the "object not set" failure.
[[noreturn]] void throwObjectNotSet();

}  // namespace veyra
