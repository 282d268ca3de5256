#pragma once
// The two sets of fonts the start-ups are measured under: the system's, as a desktop has them, and a
// small one of DejaVu alone, written by the driver as a fontconfig file. What a program costs can depend
// on how many faces are installed: Qt reads them all the first time anything looks a font up.
#include <string>
#include <vector>

namespace veyra::bench {

struct FontSet {
    std::string label;             // "system fonts", "DejaVu only"
    std::vector<std::string> env;  // what every program measured under the set gets beside its own
    int faces = -1;                // as fontconfig lists them (fc-list); -1 when it could not be read
    std::string error;             // why the set cannot be measured; empty when it can
};

// The fonts this process was started with: FONTCONFIG_FILE and FONTCONFIG_PATH are passed on as they
// are, so that another set can be named from outside.
FontSet systemFontSet();

// A fontconfig file in `folder` naming only the folder that holds the system's DejaVu faces, with the
// system's rules and caches.
FontSet smallFontSet(const std::string &folder);

}  // namespace veyra::bench
