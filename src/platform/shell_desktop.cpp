/*
 * Backs the Shell interface with Qt's desktop services and detached processes. shell() hands out
 * whichever replacement setShell last stored, otherwise a static desktop shell. Web addresses go
 * to openUrl as they are, while files and folders are made absolute against the working folder
 * first.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "platform/shell.h"

namespace veyra::platform {
namespace {

bool looksLikeAddress(const QString &target) {
    // The scheme needs at least two characters before the colon, so a drive letter such as "C:" is
    // not taken for one. An existing file whose name looks like a scheme stays a file.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch() && !QFileInfo::exists(target);
}

class DesktopShell final : public Shell {
public:
    bool open(const QString &target, const QString &workingDir) override {
        if (target.isEmpty()) return false;
        if (looksLikeAddress(target)) return QDesktopServices::openUrl(QUrl(target));
        const QString path = QFileInfo(target).isRelative() && !workingDir.isEmpty()
                                 ? QDir(workingDir).absoluteFilePath(target)
                                 : target;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool run(const QString &file, const QString &workingDir) override {
        if (file.trimmed().isEmpty()) return false;
        const QFileInfo info(file);
        // A file that exists but is not executable is opened rather than started; a missing file
        // still goes to startDetached, which reports whether it started.
        if (info.isFile() && !info.isExecutable()) return open(file, workingDir);
        return QProcess::startDetached(file, {}, workingDir);
    }
};

Shell *&current() {
    static Shell *shell = nullptr;
    return shell;
}

}  // namespace

Shell &shell() {
    static DesktopShell desktop;
    // The replacement is not owned here; it must outlive its use or be reset with nullptr.
    return current() ? *current() : desktop;
}

void setShell(Shell *replacement) {
    current() = replacement;
}

}  // namespace veyra::platform
