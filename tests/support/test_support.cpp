#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/dialogs.h"

namespace veyra::test {

QString programDir() {
    return QStringLiteral(VEYRA_TEST_PROGRAM_DIR);
}

QString sourcePath(const QString &relative) {
    return QStringLiteral(VEYRA_TEST_SOURCE_DIR "/") + relative;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray garbage(qsizetype size) {
    QRandomGenerator generator(4711);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(generator.bounded(256));
    return bytes;
}

QStringList shownTexts() {
    QStringList texts;
    for (const dialogs::ShownBox &box : dialogs::shownBoxes()) texts.append(box.text);
    return texts;
}

void muteHeadlessRaiseWarnings() {
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (text == QLatin1String("This plugin does not support raise()")) return;
            if (previous) previous(type, context, text);
        });
}

}  // namespace veyra::test

#include <QCoreApplication>

#include "app/lifecycle.h"
#include "app/startup.h"
#include "platform/dialogs.h"
#include "platform/runtime/runtime.h"

namespace veyra::test {
namespace {
bool g_ended = false;
}

void startProgramInProcess(const QString &commandLine) {
    g_ended = false;
    clearEndRequest();
    dialogs::setNonInteractive(true);
    setProgramEnder([] { g_ended = true; });
    rt::Runtime::instance().setHostLoopRunning(true);
    setCommandLine(commandLine);
    runMainRoutine();
}

void stopProgramInProcess() {
    unloadAllForms(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool programEnded() {
    return g_ended;
}

QString settingsFilePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Veyra/settings.ini");
}

}  // namespace veyra::test
