/*
 * Finds the program's data folder once and builds cleaned file paths below it.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace veyra {

QString programFolder() {
    // This is computed once. An executable folder holding resources wins, then the install data
    // folder relative to it if that exists, else the executable folder.
    static const QString folder = [] {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeDir + QStringLiteral("/resources")).isDir()) return exeDir;
        const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/" VEYRA_INSTALL_DATADIR_REL));
        return QFileInfo(installed).isDir() ? installed : exeDir;
    }();
    return folder;
}

QString programFile(const QString &relative) {
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + relative);
}

}  // namespace veyra
