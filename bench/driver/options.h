#pragma once
// The driver's command line.
#include <optional>
#include <string>

namespace veyra::bench {

struct Options {
    int runs = 10;                 // start-ups measured per program
    int idleSeconds = 60;          // length of the idle window
    int iterations = 200;          // in-process repetitions of each interaction
    bool keepFiles = false;        // keep the private folders and the programs' logs
    bool inProcessOnly = false;    // skip the start-ups and the idle window, which take most of a run
    bool prefsMemoryOnly = false;  // only the memory kept by 100 open/Close cycles of the preferences
    std::string firstText;         // the driver's own child: measure the first showing of this kind only
};

// nullopt with a message on stderr for a bad command line; exits 0 after printing the usage for --help.
std::optional<Options> parseOptions(int argc, char **argv);

}  // namespace veyra::bench
