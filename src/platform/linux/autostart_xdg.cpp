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
    // string value, whose own escape doubles every backslash. A '%' would start a field code.
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

void setStartWithDesktop(bool on, const QString &programPath) {
    const QString path = autostartEntryPath();
    if (path.isEmpty()) return;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Veyra\nExec=") +
                    desktopEntryExec(programPath) + u'\n';
    // Switched off, the entry stays but is off: the desktop's own autostart settings show it that way.
    if (!on) entry += QStringLiteral("Hidden=true\n");
    profile::replaceFileAtomically(path, entry.toUtf8());
}

}  // namespace veyra::platform
