#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veyra::test {

QString programDir() { return QStringLiteral(VEYRA_TEST_PROGRAM_DIR); }

QString sourcePath(const QString &relative) { return QStringLiteral(VEYRA_TEST_SOURCE_DIR "/") + relative; }

bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace veyra::test
