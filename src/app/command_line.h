#pragma once
// The program's arguments as the user typed them, and the two requests that only print and end.
#include <QByteArray>
#include <QString>
#include <optional>

namespace veyra {

// The command line after the program name: the arguments of argv joined by single blanks. Read
// before QApplication exists, because QApplication takes the options it knows (-reverse,
// -style fusion ...) out of argv, and "unhide -reverse" must not turn into "unhide".
QString typedCommandLine(int argc, const char *const *argv);

// "--help" or "--version" as the one and only argument: prints the answer on standard output and
// gives the exit code, without a display and without touching the settings. Nothing otherwise.
std::optional<int> answerAlone(int argc, const char *const *argv);

QString usageText();
QString versionText();

// The platform Qt should use, given QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY; empty to leave
// Qt's own choice. The widget places its own window, which Wayland does not allow, so a Wayland
// session with XWayland runs it through X unless the user chose a platform.
QByteArray preferredPlatform(const QByteArray &chosen, const QByteArray &waylandDisplay,
                             const QByteArray &x11Display);
// Applies preferredPlatform to this process's environment.
void choosePlatform();

}  // namespace veyra
