#include "app/lifecycle.h"

#include <cstdio>
#include <cstdlib>

namespace veyra {
namespace {

std::function<void()> &ender() {
    static std::function<void()> end = [] {
        // Every write is already on disk (each one is renamed into place), so nothing is lost by
        // leaving without unwinding the event loop that is still on the stack.
        std::fflush(nullptr);
        std::_Exit(0);
    };
    return end;
}

bool &endFlag() {
    static bool requested = false;
    return requested;
}

}  // namespace

void setProgramEnder(std::function<void()> end) {
    ender() = std::move(end);
}

void endProgram() {
    endFlag() = true;
    ender()();
}

bool endRequested() {
    return endFlag();
}
void clearEndRequest() {
    endFlag() = false;
}

}  // namespace veyra
