#include "app/startup.h"

int main(int argc, char **argv) {
    return veyra::runProgram(argc, argv);
}
