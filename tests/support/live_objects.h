#pragma once
// Every QObject alive in the process, counted through the hooks Qt keeps for debuggers and inspectors
// (its qtHookData table), so a test can see what a piece of code made and did not destroy, whoever
// owns it or does not.
#include <QList>

class QObject;

namespace veyra::test {

class LiveObjects {
public:
    // Starts counting; objects made before this are not seen. False when this Qt has no such hooks.
    static bool start();
    // The objects made since start() and not yet destroyed.
    static QList<QObject *> list();
};

}  // namespace veyra::test
