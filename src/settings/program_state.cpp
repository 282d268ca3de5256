#include "settings/program_state.h"

namespace veyra {

ProgramState &programState() {
    static ProgramState globals;
    return globals;
}

}  // namespace veyra
