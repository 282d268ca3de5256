/*
 * Inert PlanetPrefs: never visible; load, unload and present do nothing.
 */
#include "prefs/planet_prefs.h"

namespace veyra {

bool PlanetPrefs::IsVisible() {
    return false;
}
void PlanetPrefs::load() {}
void PlanetPrefs::unload() {}
void PlanetPrefs::present() {}

}  // namespace veyra
