#include <QDir>
#include <QFileInfo>

#include "platform/autostart.h"
#include "platform/profile_atomic_write.h"
#include "platform/special_folder.h"

namespace veyra::platform {

QString autostartEntryPath() {
    const QString config = roamingAppDataFolder();
    if (config.isEmpty()) return QString();
    return config + QStringLiteral("/autostart/planetWidget.desktop");
}

QString desktopEntryExec(const QString &program) {
    // Inside a quoted argument '"', '`', '$' and '\' take a backslash; the value as a whole is then a
    // string value, whose own escapes double every backslash and spell a line break or a tab, which would
    // otherwise end the line or be taken for a blank. A '%' would start a field code.
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'\n', QStringLiteral("\\n"));
    quoted.replace(u'\t', QStringLiteral("\\t"));
    quoted.replace(u'\r', QStringLiteral("\\r"));
    quoted = u'"' + quoted + u'"';
    // GLib looks for the program under the Exec line's first word before it turns "%%" back into "%",
    // finds no such file and will not launch the entry; with "env" first, the path is an argument,
    // which is expanded as the rules say.
    if (program.contains(u'%')) quoted.prepend(QStringLiteral("env "));
    return quoted;
}

bool setStartWithDesktop(bool on, const QString &programPath) {
    const QString path = autostartEntryPath();
    if (path.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Veyra\nExec=") +
                    desktopEntryExec(programPath) + u'\n';
    // Switched off, the entry stays but is off: the desktop's own autostart settings show it that way.
    if (!on) entry += QStringLiteral("Hidden=true\n");
    return profile::replaceFileAtomically(path, entry.toUtf8()) == profile::ReplaceResult::Replaced;
}

}  // namespace veyra::platform
