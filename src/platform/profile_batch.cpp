#include "platform/profile_batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile_atomic_write.h"
#include "platform/profile_edit.h"
#include "platform/profile_lock.h"

namespace veyra::platform {

using namespace profile;

namespace {

// Kept in step with the single write: a file nobody may write to counts as read-only, also for root.
bool isReadOnly(const QFileInfo &info) {
    const auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

}  // namespace

bool writeProfileStrings(const QString &filePath, const QString &section, const QList<ProfileWrite> &writes) {
    if (!isWritableSectionName(section)) return false;
    if (!QFileInfo(filePath).absoluteDir().exists()) return false;

    WriteLock lock(filePath);
    if (!lock.acquire()) return false;

    const QFileInfo info(filePath);
    const bool exists = info.exists();
    QByteArray content;
    if (exists) {
        if (info.isDir() || isReadOnly(info)) return false;
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly)) return false;
        content = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
    }

    QByteArray updated = content;
    bool created = exists;
    for (const ProfileWrite &write : writes) {
        if (!isWritableKeyName(write.key)) continue;
        // A removal from a file that does not exist yet leaves it missing, as the single write does.
        if (!created && !write.value) continue;
        created = true;
        std::optional<QString> line;
        if (write.value) line = singleLineValue(*write.value);
        updated = withKeySet(updated, section, write.key, line);
    }
    if (!created || (exists && updated == content)) return true;
    return replaceFileAtomically(filePath, updated);
}

}  // namespace veyra::platform
