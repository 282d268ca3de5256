#pragma once
#include <QString>

namespace veyra::test {
// The build tree's program folder (pictures, sounds, help) that the tests run against.
QString programDir();
// Path of a file in the source tree, for fixtures.
QString sourcePath(const QString &relative);
// Writes bytes to a file, creating its folder; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
}  // namespace veyra::test
