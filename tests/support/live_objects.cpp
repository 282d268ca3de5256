#include "support/live_objects.h"

#include <QtGlobal>
#include <mutex>
#include <unordered_set>

// Qt's table of hooks (qhooks_p.h, a stable layout that debuggers rely on): version, size, Qt version,
// then the functions called when a QObject is made and when it is destroyed.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace veyra::test {
namespace {

constexpr int kHookDataSize = 1;
constexpr int kAddQObject = 3;
constexpr int kRemoveQObject = 4;

using ObjectHook = void (*)(QObject *);

struct Registry {
    std::mutex mutex;
    std::unordered_set<QObject *> objects;
    ObjectHook nextAdd = nullptr;
    ObjectHook nextRemove = nullptr;
};

Registry &registry() {
    // Never destroyed: objects still die after main returns, and their hook must find it.
    static Registry *r = new Registry();
    return *r;
}

void added(QObject *object) {
    Registry &r = registry();
    {
        const std::lock_guard lock(r.mutex);
        r.objects.insert(object);
    }
    if (r.nextAdd) r.nextAdd(object);
}

void removed(QObject *object) {
    Registry &r = registry();
    {
        const std::lock_guard lock(r.mutex);
        r.objects.erase(object);
    }
    if (r.nextRemove) r.nextRemove(object);
}

}  // namespace

bool LiveObjects::start() {
    if (qtHookData[kHookDataSize] <= static_cast<quintptr>(kRemoveQObject)) return false;
    Registry &r = registry();
    if (qtHookData[kAddQObject] == reinterpret_cast<quintptr>(&added)) return true;
    r.nextAdd = reinterpret_cast<ObjectHook>(qtHookData[kAddQObject]);
    r.nextRemove = reinterpret_cast<ObjectHook>(qtHookData[kRemoveQObject]);
    qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    return true;
}

QList<QObject *> LiveObjects::list() {
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    return QList<QObject *>(r.objects.cbegin(), r.objects.cend());
}

}  // namespace veyra::test
