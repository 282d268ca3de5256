#pragma once
// Runs the tools an installation is checked with (cmake, cpack, validators) to their end.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace veyra::test {

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;  // standard output and error together

    bool succeeded() const { return finished && exitCode == 0; }
};

// The build tree's CMake and CPack, so the installation is the one this build describes.
inline constexpr const char *kCMake = VEYRA_TEST_CMAKE;
inline constexpr const char *kCPack = VEYRA_TEST_CPACK;
inline constexpr const char *kBuildDir = VEYRA_TEST_BUILD_DIR;

// The time allowed stays under the 300 s ctest gives each test program, so a tool that hangs fails the
// test with what it printed instead of ctest killing the test without a word.
inline ToolRun runTool(const QString &program, const QStringList &arguments, int timeoutMs = 240000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ToolRun run;
    run.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAll();
    return run;
}

// cmake --install of this build into `prefix`, as a user installs it.
inline ToolRun installInto(const QString &prefix) {
    return runTool(QString::fromUtf8(kCMake), {QStringLiteral("--install"), QString::fromUtf8(kBuildDir),
                                               QStringLiteral("--prefix"), prefix});
}

}  // namespace veyra::test
