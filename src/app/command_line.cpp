/*
 * Turns the raw arguments and environment into what start-up needs before a QApplication exists.
 * This covers the typed command line, the help and version answers written straight to standard
 * output, and the Qt platform to use. answerAlone builds its text from usageText or versionText.
 * choosePlatform feeds the three environment variables to preferredPlatform and sets
 * QT_QPA_PLATFORM only when a name comes back.
 */
#include "app/command_line.h"

#include <QDir>
#include <QStringList>
#include <cstdio>

#include "core/version.h"
#include "platform/special_folder.h"

namespace veyra {

QString typedCommandLine(int argc, const char *const *argv) {
    QStringList arguments;
    // Starts at 1 to skip the program name; with no arguments the result is empty. An argument
    // that contains blanks cannot be told apart from two arguments once they are joined.
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments.join(QLatin1Char(' '));
}

QString versionText() {
    return QStringLiteral("Veyra ") + QString::fromLatin1(version::text);
}

QString usageText() {
    const QString configHome = platform::roamingAppDataFolder();
    // With no folder found, the help shows the path with the variable unexpanded rather than an
    // empty prefix.
    const QString settings =
        configHome.isEmpty() ? QStringLiteral("$XDG_CONFIG_HOME/Veyra/settings.ini")
                             : QDir::toNativeSeparators(configHome + QStringLiteral("/Veyra/settings.ini"));
    return QStringLiteral(
               "Usage: planet [unhide | --help | --version]\n"
               "\n"
               "Veyra shows a lit planet in a borderless, see-through window on the desktop. Drag it\n"
               "to move it, hold Ctrl and turn the mouse wheel to resize it, and right-click it for\n"
               "its menu.\n"
               "\n"
               "  planet            start the widget\n"
               "  planet unhide     ask the widget that is already running to show itself again\n"
               "                    (after \"Hide Widget\"): this copy leaves the request in the\n"
               "                    settings file and ends; the widget shows within 6 seconds\n"
               "  planet --help     print this text\n"
               "  planet --version  print the version\n"
               "\n"
               "Each of these is recognised only alone; with any other arguments the widget starts.\n"
               "\n"
               "Settings file: %1\n"
               "(in $XDG_CONFIG_HOME, or ~/.config when that is not set; delete it to start afresh)\n")
        .arg(settings);
}

std::optional<int> answerAlone(int argc, const char *const *argv) {
    // Exactly one argument, so "--help extra" falls through and the widget starts.
    if (argc != 2) return std::nullopt;
    const QByteArray argument(argv[1]);
    QString answer;
    // Compared as raw bytes, so only the exact spellings match.
    if (argument == "--help")
        answer = usageText();
    else if (argument == "--version")
        answer = versionText() + QLatin1Char('\n');
    else
        return std::nullopt;
    const QByteArray text = answer.toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    // A failed flush, such as a closed or full standard output, turns into exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

QByteArray preferredPlatform(const QByteArray &chosen, const QByteArray &waylandDisplay,
                             const QByteArray &x11Display) {
    // Empty when the user chose a platform, when there is no Wayland session, or when there is no
    // X display to fall back on. For example, with QT_QPA_PLATFORM unset and both displays set,
    // the result is "xcb".
    if (!chosen.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty()) return {};
    return QByteArrayLiteral("xcb");
}

void choosePlatform() {
    const QByteArray platform =
        preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    // Must run before the QApplication is constructed, because Qt picks its platform plugin then.
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace veyra
