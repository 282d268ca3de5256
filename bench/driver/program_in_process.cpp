#include "driver/program_in_process.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <memory>

#include "app/lifecycle.h"
#include "app/program.h"
#include "app/program_host.h"
#include "core/error_report.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"

namespace veyra::bench {
namespace {

ProgramHost &host() {
    // Made at first use, after the application; every measurement ends its run, so at the process's
    // end only the settings are left to free.
    static const std::unique_ptr<ProgramHost> made = std::make_unique<ProgramHost>();
    return *made;
}

}  // namespace

void startProgram() {
    clearEndRequest();
    dialogs::setNonInteractive(true);
    setProgramEnder([] {});
    rt::Runtime::instance().setHostLoopRunning(true);
    host().setCommandLine(QString());
    host().runMainRoutine();
}

void stopProgram() {
    host().unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Program *runningProgram() {
    return host().program();
}

Program &requireProgram() {
    if (!runningProgram()) throwObjectNotSet();
    return *runningProgram();
}

}  // namespace veyra::bench
