#include "app/startup.h"

#include <QApplication>
#include <QStandardPaths>

#include "app/background_timers.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/program_host.h"
#include "core/error_report.h"
#include "platform/program_folder.h"
#include "platform/runtime/runtime.h"
#include "widget/planet_widget.h"

namespace veyra {

void loadPictures() {
    trappedVoid(procedures::modMain::addImagesToImageList, [] {
        rt::ImageList &images = rt::Runtime::instance().imageList();
        images.setCacheFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                              QStringLiteral("/Veyra"));
        // Both are checked now, so a missing picture is reported at start as before; the pixels are
        // read when first drawn (the about picture perhaps never), the planet's from the cache of the
        // last run's size when it still matches the PNG.
        images.addImage(QStringLiteral("about"), programFile(QStringLiteral("resources/images/about.png")));
        rt::ImageOptions planet;
        planet.largestSide = PlanetWidget::largestPictureSide(qApp->devicePixelRatio());
        planet.keepOnDisk = true;
        images.addImage(QStringLiteral("planet"), programFile(QStringLiteral("resources/images/Veyra.png")),
                        planet);
    });
}

void configureTimers(Program &program) {
    VEYRA_STEP(procedures::modMain::configureTimers, program.timers().start());
}

int runProgram(int argc, char **argv) {
    // Copied before Qt takes its own options out of argv.
    const QString typed = typedCommandLine(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veyra"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Exactly one argument "unhide" is the hand-over; anything else starts normally.
    ProgramHost host;
    host.setCommandLine(typed);
    host.runMainRoutine();
    return 0;
}

}  // namespace veyra
