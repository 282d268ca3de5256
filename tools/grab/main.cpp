// veyra-grab OUT.png [x y w h]: saves what the X screen shows, composited windows included,
// for end-to-end checks and for the headless run's screenshot.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 6) {
        std::fprintf(stderr, "usage: veyra-grab OUT.png [x y w h]\n");
        return 2;
    }
    int rect[4] = {0, 0, -1, -1};  // -1: up to the screen's edge
    for (int i = 0; i < 4 && args.size() == 6; ++i) {
        bool ok = false;
        rect[i] = args.at(2 + i).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "veyra-grab: not a number: %s\n", qPrintable(args.at(2 + i)));
            return 2;
        }
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "veyra-grab: no screen\n");
        return 1;
    }
    // Window 0 is the root window, which shows the compositor's result.
    const QPixmap shot = screen->grabWindow(0, rect[0], rect[1], rect[2], rect[3]);
    if (shot.isNull() || !shot.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "veyra-grab: cannot grab the screen into %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
