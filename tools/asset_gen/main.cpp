// Draws the program's pictures and synthesises its sounds into a program folder, so that the
// repository holds no binary files. Runs at build time, without a display.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <future>

#include "about_picture.h"
#include "app_icon.h"
#include "help_picture.h"
#include "planet_renderer.h"
#include "sound_synth.h"
#include "tab_icons.h"

namespace {

bool saveBytes(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Quality 70 trades a little size for a much faster encoder than zlib's default level.
bool saveImage(const QString &path, const QImage &image) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG", 70) && file.commit();
}

// The icon theme's layout: <folder>/hicolor/<n>x<n>/apps/veyra.png for every size.
int writeAppIcons(const QString &folder) {
    const QImage planet = veyra::assets::renderPlanet(512);
    for (int size : veyra::assets::appIconSizes()) {
        const QString sizeFolder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString path = sizeFolder + QStringLiteral("/veyra.png");
        if (!QDir().mkpath(sizeFolder) || !saveImage(path, veyra::assets::renderAppIcon(planet, size))) {
            std::fprintf(stderr, "veyra-asset-gen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    // Text needs a platform plugin; the offscreen one needs no display, as on a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session runtime folder; a private one keeps Qt quiet about it.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--icons")) return writeAppIcons(args.at(2));
    if (args.size() != 2) {
        std::fprintf(stderr,
                     "usage: veyra-asset-gen PROGRAM_FOLDER\n       veyra-asset-gen --icons ICON_FOLDER\n");
        return 2;
    }
    const QDir programDir(args.at(1));
    const QString images = programDir.filePath(QStringLiteral("resources/images"));
    const QString sounds = programDir.filePath(QStringLiteral("resources/sounds"));
    if (!QDir().mkpath(images) || !QDir().mkpath(sounds)) {
        std::fprintf(stderr, "veyra-asset-gen: cannot create the folders under %s\n", qPrintable(args.at(1)));
        return 1;
    }

    using namespace veyra::assets;
    // The big planet is drawn and encoded beside everything else; the rest is quick.
    const QString planetPath = images + "/Veyra.png";
    auto planet = std::async(std::launch::async, [&] { return saveImage(planetPath, renderPlanet(1024)); });

    const std::pair<QString, std::function<bool(const QString &)>> outputs[] = {
        {images + "/about.png", [](const QString &p) { return saveImage(p, renderAboutPicture()); }},
        {images + "/help.png", [](const QString &p) { return saveImage(p, renderHelpPicture()); }},
        {sounds + "/lock.wav", [](const QString &p) { return saveBytes(p, encodeWave(lockClick())); }},
        {sounds + "/ting.wav", [](const QString &p) { return saveBytes(p, encodeWave(tingChime())); }},
        {sounds + "/till.wav", [](const QString &p) { return saveBytes(p, encodeWave(tillChime())); }},
    };
    for (const auto &[path, write] : outputs) {
        if (!write(path)) {
            std::fprintf(stderr, "veyra-asset-gen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    // The preferences tabs: every size class plain, and the 600 class pressed.
    for (const QString &stem : tabIconStems()) {
        for (const QString &shade : {QStringLiteral("dark"), QStringLiteral("light")}) {
            QList<std::pair<int, bool>> variants;
            for (int size : tabIconSizeClasses()) variants.append({size, false});
            variants.append({600, true});
            for (const auto &[size, clicked] : variants) {
                // Each at its own size and at twice the pixels, for screens of two device pixels a pixel.
                for (const int scale : {1, 2}) {
                    const QString path = QStringLiteral("%1/%2-icon-%3-%4%5%6.jpg")
                                             .arg(images, stem, shade)
                                             .arg(size)
                                             .arg(clicked ? QStringLiteral("-clicked") : QString(),
                                                  scale == 2 ? QStringLiteral("@2x") : QString());
                    QSaveFile file(path);
                    if (!file.open(QIODevice::WriteOnly) ||
                        !renderTabIcon(stem, shade, size, clicked, scale).save(&file, "JPG", 95) ||
                        !file.commit()) {
                        std::fprintf(stderr, "veyra-asset-gen: cannot write %s\n", qPrintable(path));
                        return 1;
                    }
                }
            }
        }
    }
    if (!planet.get()) {
        std::fprintf(stderr, "veyra-asset-gen: cannot write %s\n", qPrintable(planetPath));
        return 1;
    }
    return 0;
}
