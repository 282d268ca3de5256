/*
 * Answers whether a compiled help viewer exists by asking xdg-mime for the default handler of the
 * compiled help type; only a clean exit with non-blank output counts as yes.
 */
#include <QProcess>
#include <QStandardPaths>

#include "platform/help_viewer.h"

namespace veyra::platform {

bool queryCompiledHelpViewer() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/vnd.ms-htmlhelp")});
    // A query still running after two seconds is killed and given half a second to end, and then
    // counts as no viewer.
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace veyra::platform
