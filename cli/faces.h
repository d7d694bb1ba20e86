#pragma once
// The start of kt63soft and kt63soft-sim: the command line picks the face,
// the menu or one of the commands, and both run on the ports the entry point
// wires.
#include <functional>
#include <string_view>

#include "cli/arguments.h"
#include "platform/seams.h"

// Before anything is opened, the process is prepared; then the command line
// is read. -1 to go on with runface. Otherwise all is said and this is the
// exit status: the help or the version, a refusal, the words for the
// shell's completion, or one of the commands that need no device (chips,
// info), which have run.
int startface(std::string_view program, int argc, char** argv);

// Runs the face chosen on the ports that ports makes: the command that drives
// the device, or the menu. The exit status.
int runface(const std::function<portseam()>& ports);

// The face startface chose once it returned -1: command::menu, or the
// command that drives the device.
command chosenface();
