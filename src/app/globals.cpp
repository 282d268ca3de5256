/*
 * Each accessor returns one lazily built, process-wide static instance.
 */
#include "app/globals.h"

namespace veyra {

Globals &g() {
    static Globals globals;
    return globals;
}

Objects &objects() {
    static Objects objs;
    return objs;
}

}  // namespace veyra
