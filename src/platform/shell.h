#pragma once
// Starting programs and opening files, folders and web pages with the desktop's default application.
#include <QString>

namespace veyra::platform {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file, a folder or a web address (anything with a scheme) with its default application.
    virtual bool open(const QString &target, const QString &workingDir) = 0;
    // Starts the file as a program, never through a command interpreter, so its text is not parsed as
    // shell syntax; a file that is not a program opens with its default application.
    virtual bool run(const QString &file, const QString &workingDir) = 0;
};

Shell &shell();
// Replaces the shell (tests record requests with a stand-in); nullptr restores the real one.
void setShell(Shell *replacement);

}  // namespace veyra::platform
