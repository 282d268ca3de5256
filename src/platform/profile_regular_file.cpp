/*
 * Reports a file as read-only when this process cannot write it or when its mode grants write
 * permission to nobody.
 */
#include "platform/profile_regular_file.h"

#include <QFileInfo>

namespace veyra::platform::profile {

bool isReadOnlyFile(const QString &filePath) {
    const QFileInfo info(filePath);
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

}  // namespace veyra::platform::profile
