#pragma once
// The planet window and widget for code that cannot go on without them: a missing one is the
// "object not set" failure of the error convention.
namespace veyra::rt {
class WidgetForm;
}

namespace veyra {

class CwPlanet;

CwPlanet &requirePlanetWidget();
rt::WidgetForm &requirePlanetForm();
// Throws the "object not set" failure.
[[noreturn]] void throwObjectNotSet();

}  // namespace veyra
