#pragma once
// Stand-ins for the desktop shell and the sound player that record what the program asks of them.
#include <QList>
#include <QStringList>

#include "platform/help_viewer.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace veyra::test {

class RecordingShell final : public platform::Shell {
public:
    struct Request {
        QString target;
        QString workingDir;
        bool started;  // run (a program) rather than open
    };

    bool open(const QString &target, const QString &workingDir) override {
        requests.append({target, workingDir, false});
        return succeeds;
    }
    bool run(const QString &file, const QString &workingDir) override {
        requests.append({file, workingDir, true});
        return succeeds;
    }

    QStringList opened() const { return targets(false); }
    QStringList ran() const { return targets(true); }
    QStringList workingDirs() const {
        QStringList dirs;
        for (const Request &request : requests) dirs.append(request.workingDir);
        return dirs;
    }

    QList<Request> requests;
    bool succeeds = true;

private:
    QStringList targets(bool started) const {
        QStringList list;
        for (const Request &request : requests)
            if (request.started == started) list.append(request.target);
        return list;
    }
};

class RecordingSoundPlayer final : public platform::SoundPlayer {
public:
    bool playAsync(const QString &path) override {
        played.append(path);
        return true;
    }
    QStringList played;
};

// Puts both stand-ins in place for as long as it lives, so that no test plays a sound or opens a page.
class RecordingDesktop {
public:
    RecordingDesktop() {
        platform::setShell(&shell);
        platform::setSoundPlayer(&sounds);
    }
    ~RecordingDesktop() {
        platform::setShell(nullptr);
        platform::setSoundPlayer(nullptr);
    }
    // Forgets what was recorded and lets the shell succeed again; the desktop is asked afresh what
    // opens compiled help.
    void reset() {
        shell.requests.clear();
        shell.succeeds = true;
        sounds.played.clear();
        platform::setCompiledHelpViewerQuery({});
    }
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;

    RecordingShell shell;
    RecordingSoundPlayer sounds;
};

}  // namespace veyra::test
