/*
 * One ProgramState, created on the first call and shared by every caller after it.
 */
#include "settings/program_state.h"

namespace veyra {

ProgramState &programState() {
    static ProgramState state;
    return state;
}

}  // namespace veyra
