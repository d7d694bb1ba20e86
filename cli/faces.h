#pragma once
// The start of kt63soft and kt63soft-sim: the command line picks the face,
// the menu or one of the commands, and both run on the ports the entry point
// wires.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "platform/seams.h"

// What an entry point sets beneath both faces.
struct faceside {
    // The I/O regions a --port base is judged against, in /proc/ioports'
    // form, and what the refusals call them; no text: the system's own.
    std::string_view ioports;
    const char* ioportsname = nullptr;
    // What only root can have for the bases a run may reach, taken before a
    // run started through sudo becomes the user who ran it; unset where
    // nothing is.
    std::function<void(const std::vector<std::uint16_t>& bases)> takeroot;
};

// Before anything is opened, the process is prepared; then the command line
// is read, and a run started through sudo takes what it needs of root and
// becomes the user who ran it, before it opens any file the user names. -1
// to go on with runface. Otherwise all is said and this is the exit status:
// the help or the version, a refusal, the words for the shell's completion,
// or one of the commands that need no device (chips, info), which have run.
int startface(std::string_view program, int argc, char** argv, const faceside& side);

// Runs the face chosen on the ports that ports makes: the command that drives
// the device, or the menu. The exit status.
int runface(const std::function<portseam()>& ports);

// The face startface chose once it returned -1: command::menu, or the
// command that drives the device.
command chosenface();
