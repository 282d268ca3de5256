#include "driver/program_in_process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

#include "app/lifecycle.h"
#include "app/startup.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"

namespace veyra::bench {

void startProgram() {
    clearEndRequest();
    dialogs::setNonInteractive(true);
    setProgramEnder([] {});
    rt::Runtime::instance().setHostLoopRunning(true);
    setCommandLine(QString());
    runMainRoutine();
}

void stopProgram() {
    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace veyra::bench
