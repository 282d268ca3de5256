#pragma once
// Starting the widget with the user's desktop session. On Linux an XDG autostart entry
// "$XDG_CONFIG_HOME/autostart/planetWidget.desktop", kept with Hidden=true when switched off; on Windows
// the value "planetWidget" under the user's Run key, kept with empty data when switched off.
#include <QString>

namespace veyra::platform {

// programPath: the absolute path of the running program. False when the entry could not be written; it
// is then left as it was.
bool setStartWithDesktop(bool on, const QString &programPath);

// Where the Linux entry lives (tests read it); empty on Windows.
QString autostartEntryPath();

// The Exec value of a desktop entry that runs `program` with no arguments: quoted whole, with the
// characters the desktop-entry rules reserve escaped, line breaks and tabs spelt as escapes, and behind
// "env " when it holds a '%', which GLib would otherwise not launch.
QString desktopEntryExec(const QString &program);

}  // namespace veyra::platform
