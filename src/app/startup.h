#pragma once
// The start-up sequence that every launch and every reload runs.
#include <QString>

namespace veyra {

int Main(int argc, char **argv);
void main_routine();
void addImagesToImageList();
void handleUnhideMode(const QString &commandLine);
void configureTimers();

// The command line after the program name, as start-up reads it.
void setCommandLine(const QString &text);

}  // namespace veyra
