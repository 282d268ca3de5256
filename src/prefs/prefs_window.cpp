#include "prefs/prefs_window.h"

#include "core/error_report.h"

namespace veyra {

bool PrefsWindow::isOpen() {
    return false;
}
void PrefsWindow::load() {}
void PrefsWindow::unload() {}
void PrefsWindow::present() {}

void openPreferences() {
    try {
        if (PrefsWindow::isOpen()) return;
        PrefsWindow::present();
    } catch (const ProgramError &e) {
        if (e.number() != 0) reportCurrentException("mnuProgramPreferences_Click", holders::menuForm);
    } catch (...) {
        reportCurrentException("mnuProgramPreferences_Click", holders::menuForm);
    }
}

}  // namespace veyra
