/*
 * One static set of hooks, made on first call, shared by all.
 */
#include "core/program_hooks.h"

namespace veyra {

ProgramHooks &programHooks() {
    static ProgramHooks hooks;
    return hooks;
}

}  // namespace veyra
