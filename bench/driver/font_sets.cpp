/*
 * Builds the two font sets the driver measures under and counts the faces each gives a program.
 * listFonts opens the font library at run time and loads a configuration, with FONTCONFIG_FILE
 * pointed at a chosen file for the length of the call. It then counts the system set's faces and
 * notes the folder of the first DejaVu face. systemFontSet passes this process's font variables on
 * as they stand. smallFontSet first lists the system's fonts to find that folder, writes a
 * configuration naming only it, and lists again under the new file to count what it gives.
 */
#include "driver/font_sets.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace veyra::bench {
namespace {

// The variables systemFontSet copies into a set's environment when this process has them.
constexpr const char *kFontVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH"};

// The few calls of the font library the driver makes, found at run time: Qt has the library loaded
// already, and its development files need not be installed for the benchmark to build.
struct FontLibrary {
    // The layout the library's set of fonts is read through: a count of faces, a capacity and the
    // array of patterns; only nfont and fonts are read here.
    struct FontSetData {
        int nfont;
        int sfont;
        void **fonts;
    };
    using LoadConfig = void *(*)();
    using GetFonts = FontSetData *(*)(void *, int);
    using DestroyConfig = void (*)(void *);
    using GetString = int (*)(const void *, const char *, int, unsigned char **);

    // If the library or any of the four symbols is missing, usable() is false and listFonts
    // returns faces -1.
    void *handle = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    LoadConfig load =
        handle ? reinterpret_cast<LoadConfig>(::dlsym(handle, "FcInitLoadConfigAndFonts")) : nullptr;
    GetFonts fonts = handle ? reinterpret_cast<GetFonts>(::dlsym(handle, "FcConfigGetFonts")) : nullptr;
    DestroyConfig destroy =
        handle ? reinterpret_cast<DestroyConfig>(::dlsym(handle, "FcConfigDestroy")) : nullptr;
    GetString string = handle ? reinterpret_cast<GetString>(::dlsym(handle, "FcPatternGetString")) : nullptr;

    // dlclose drops only the reference this handle took.
    ~FontLibrary() {
        if (handle) ::dlclose(handle);
    }
    bool usable() const { return load && fonts && destroy && string; }
};

constexpr int kSystemFonts = 0;  // FcSetSystem
constexpr int kMatch = 0;        // FcResultMatch

// Sets one variable for the length of a scope, and puts the old value back.
class ScopedVariable {
public:
    // The old value is saved before the change so the destructor can put it back; a nullopt value
    // unsets the variable for the scope. m_name keeps the pointer, so name must outlive the
    // object.
    ScopedVariable(const char *name, const std::optional<std::string> &value) : m_name(name) {
        if (const char *old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

// faces stays -1 when the library or its configuration could not be loaded, and becomes 0 when the
// configuration gave no system set.
struct Listing {
    int faces = -1;
    std::string dejaVuFolder;  // the folder of the first DejaVu face
};

// The fonts a configuration file (or, for nullopt, this process's own) gives a program.
Listing listFonts(const std::optional<std::string> &configFile) {
    Listing listing;
    FontLibrary library;
    if (!library.usable()) return listing;
    // With nullopt the process's own environment is read untouched; otherwise the variable must be
    // set before load() reads it, and it stays set until the return.
    std::optional<ScopedVariable> file;
    if (configFile) file.emplace("FONTCONFIG_FILE", configFile);
    void *config = library.load();
    if (!config) return listing;
    if (FontLibrary::FontSetData *set = library.fonts(config, kSystemFonts)) {
        listing.faces = set->nfont;
        // The count is nfont either way; the loop stops at the first DejaVu face, and faces
        // lacking a family or a file string are skipped.
        for (int i = 0; i < set->nfont && listing.dejaVuFolder.empty(); ++i) {
            unsigned char *family = nullptr;
            unsigned char *path = nullptr;
            if (library.string(set->fonts[i], "family", 0, &family) != kMatch ||
                library.string(set->fonts[i], "file", 0, &path) != kMatch)
                continue;
            // A six-character prefix compare, so "DejaVu Sans" and "DejaVu Serif Condensed" both
            // match.
            if (std::strncmp(reinterpret_cast<const char *>(family), "DejaVu", 6) == 0)
                listing.dejaVuFolder =
                    std::filesystem::path(reinterpret_cast<const char *>(path)).parent_path().string();
        }
    } else {
        listing.faces = 0;
    }
    // The strings read from the patterns are copied into listing before the configuration is
    // destroyed.
    library.destroy(config);
    return listing;
}

}  // namespace

FontSet systemFontSet() {
    FontSet set;
    set.label = "system fonts";
    for (const char *name : kFontVariables)
        if (const char *value = std::getenv(name)) set.env.push_back(std::string(name) + "=" + value);
    // Lists only to count; an error is set only when the library could not be used, so 0 faces is
    // not an error.
    set.faces = listFonts(std::nullopt).faces;
    if (set.faces < 0) set.error = "the font library could not be loaded";
    return set;
}

FontSet smallFontSet(const std::string &folder) {
    FontSet set;
    set.label = "DejaVu only";
    // The small set's one folder comes from the system's own listing, so it must be read before
    // the file is written.
    const Listing system = listFonts(std::nullopt);
    if (system.dejaVuFolder.empty()) {
        set.error = "no DejaVu face is installed (Debian package fonts-dejavu-core)";
        return set;
    }
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/fonts.conf";
    {
        std::ofstream out(file);
        // Keeps the system's rules from conf.d and its cache, and adds a cache under folder for
        // the new configuration.
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            << "<fontconfig>\n"
            << "  <dir>" << system.dejaVuFolder << "</dir>\n"
            << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
            << "  <cachedir>/var/cache/fontconfig</cachedir>\n"
            << "  <cachedir>" << folder << "/cache</cachedir>\n"
            << "</fontconfig>\n";
        if (!out) {
            set.error = "cannot write " + file;
            return set;
        }
    }
    // env is replaced rather than added to, so a FONTCONFIG_PATH of this process is not passed to
    // programs under this set.
    set.env = {"FONTCONFIG_FILE=" + file};
    // The ofstream's scope has closed and flushed the file before it is read back here.
    set.faces = listFonts(file).faces;
    if (set.faces < 0) set.error = "the font library could not read " + file;
    return set;
}

}  // namespace veyra::bench
