/*
 * A code from answerAlone is returned at once; otherwise choosePlatform runs before runProgram.
 */
#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char **argv) {
    if (const std::optional<int> answered = veyra::answerAlone(argc, argv)) return *answered;
    veyra::choosePlatform();
    return veyra::runProgram(argc, argv);
}
