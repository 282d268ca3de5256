#pragma once
// The owner of what a process keeps from run to run: the settings, made before anything that reads
// them and freed after everything else, and the program of the current run, which a reload ends and
// makes anew. main() makes one; the tests and the benchmark make their own.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace veyra {

class Program;
class Settings;

class ProgramHost : public QObject {
    Q_OBJECT
public:
    ProgramHost();
    ~ProgramHost() override;
    ProgramHost(const ProgramHost &) = delete;
    ProgramHost &operator=(const ProgramHost &) = delete;

    Settings &settings() const { return *m_settings; }
    // The program of the current run, or nothing before the first start and between an unload and
    // the start that follows it.
    Program *program() const { return m_program; }

    // The command line after the program name, as every start reads it (a reload's too).
    void setCommandLine(const QString &text) { m_commandLine = text; }
    // The start-up sequence that every launch and every reload runs.
    void runMainRoutine();
    void reloadWidget();
    // Ends the current run: its windows unloaded, its timers stopped, the program destroyed once control
    // is back in the event loop (the handler that asked for this may be running inside one of its
    // objects). With endProgram the process ends as well.
    void unloadAllForms(bool endProgram);
    // The widget's close: writes its position, then unloads everything and ends the process.
    void closeWidget();

private:
    Program &startNewProgram();
    void endRunningProgram();
    void handleUnhideMode();

    // First member: made first, freed last.
    std::unique_ptr<Settings> m_settings;
    QPointer<Program> m_program;
    QString m_commandLine;
};

}  // namespace veyra
