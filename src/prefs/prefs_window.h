#pragma once
// The preferences window. Until it is built, loading it does nothing and it is never visible.

namespace veyra {

class PrefsWindow {
public:
    // Whether the window is loaded, in its normal state and visible.
    static bool isOpen();
    // Loads the window without showing it (its load handler runs).
    static void load();
    static void unload();
    // Places the window from its stored position and shows it without a modal loop.
    static void present();
};

// Shows the preferences window, unless it is already shown.
void openPreferences();

}  // namespace veyra
