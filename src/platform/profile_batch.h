#pragma once
// Several keys of one section written in one go: one lock, one read, one atomic replace. The file ends
// exactly as the same writes made one by one with writeProfileString would leave it, but a crash or a
// concurrent writer can never see it half-way through the batch.
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/profile_lock.h"

namespace veyra::platform {

struct ProfileWrite {
    QString key;
    std::optional<QString> value;  // std::nullopt removes the key
};

// False when nothing could be written (missing folder, read-only file, lock not obtained, a section
// name that cannot be written); the file then holds what it held before. A key whose name cannot be
// written is skipped, as its single write would have been.
bool writeProfileStrings(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes,
                         std::chrono::milliseconds lockWait = kProfileLockWait);

// A file is taken at its stamp only once it has rested for two seconds. A test sets how long ago its
// files were last changed instead of waiting for that; std::nullopt goes back to the system clock.
void overrideSettledAge(std::optional<std::chrono::milliseconds> age);

}  // namespace veyra::platform
