#pragma once
// The change one write makes to the bytes of a profile file, worked out without touching the disk.
#include <QByteArray>
#include <QString>
#include <optional>

namespace veyra::platform::profile {

// The content after setting (or, with std::nullopt, removing) one key. Only the key's own line is
// replaced, inserted or removed; every other byte is kept. The names must already be valid (see
// isWritableKeyName) and the value free of line breaks (see valueAsWritten).
QByteArray withKeySet(const QByteArray &content, const QString &section, const QString &key,
                      const std::optional<QString> &value);

// A name that can be written without turning into a different line: not empty, no line break, and for
// a key no '=' and no leading '[' that would make it read as something else.
bool isWritableSectionName(const QString &section);
bool isWritableKeyName(const QString &key);

// What is written of a value: everything before its first NUL, as the Windows call would take it, and
// always on its own line: CR and LF become blanks, so a value typed into a text box can never add keys
// or sections to the file.
QString valueAsWritten(const QString &value);

}  // namespace veyra::platform::profile
