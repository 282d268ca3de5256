#pragma once
// The failure of code that cannot go on without one of the widget's objects.
namespace veyra {

// Throws the "object not set" failure of the error convention.
[[noreturn]] void throwObjectNotSet();

}  // namespace veyra
