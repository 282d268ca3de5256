/*
 * Parses the driver's command line into Options, starting from their defaults. Flags set booleans,
 * --first-text takes the next word as it is, and --runs, --idle-seconds and --iterations each take
 * a positive integer. Anything else, or a missing or bad value, prints the usage on stderr and
 * gives nullopt. A later repeat of an option overrides an earlier one.
 */
#include "driver/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace veyra::bench {
namespace {

constexpr const char *kUsage =
    "usage: veyra-bench [--runs N] [--idle-seconds N] [--iterations N] [--keep-files] [--in-process-only]\n"
    "                   [--prefs-memory-only]\n"
    "  --runs N          start-ups measured per program (default 10)\n"
    "  --idle-seconds N  idle window for the CPU figure (default 60)\n"
    "  --iterations N    repetitions of each in-process interaction (default 200)\n"
    "  --keep-files      keep the private folders and the programs' logs\n"
    "  --in-process-only measure only the wheel step, the repaint and the preferences window\n"
    "  --prefs-memory-only measure only the memory kept by opening and closing the preferences\n"
    "  --first-text KIND (used by the driver itself) in a fresh process, time the first showing of\n"
    "                    KIND: menu, tooltip, about or prefs\n";

// The whole text must be a number with no leading spaces, plus sign or trailing characters, and at
// least 1; "12x", "0", "-3" and values beyond int fail and leave out unchanged.
bool parsePositive(const char *text, int &out) {
    const char *end = text + std::strlen(text);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || value < 1) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char **argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help exits at once, ahead of any later argument, even a bad one.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg == "--keep-files") {
            options.keepFiles = true;
            continue;
        }
        if (arg == "--in-process-only") {
            options.inProcessOnly = true;
            continue;
        }
        // Implies --in-process-only as well.
        if (arg == "--prefs-memory-only") {
            options.inProcessOnly = true;
            options.prefsMemoryOnly = true;
            continue;
        }
        // Without a following word, --first-text falls through to the numeric options and is
        // rejected as a bad argument.
        if (arg == "--first-text" && i + 1 < argc) {
            options.firstText = argv[++i];
            continue;
        }
        int *target = arg == "--runs"           ? &options.runs
                      : arg == "--idle-seconds" ? &options.idleSeconds
                      : arg == "--iterations"   ? &options.iterations
                                                : nullptr;
        if (!target || i + 1 >= argc || !parsePositive(argv[i + 1], *target)) {
            std::fprintf(stderr, "veyra-bench: bad argument '%s'\n%s", arg.c_str(), kUsage);
            return std::nullopt;
        }
        // Skips the value just parsed.
        ++i;
    }
    return options;
}

}  // namespace veyra::bench
