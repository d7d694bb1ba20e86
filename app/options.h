#pragma once
// The menu's command line of kt63soft and kt63soft-sim: --port, --help,
// --version.
// Read before the terminal is touched, so that a refusal stays readable.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/sysports.h"

struct commandline {
    enum class action { run, help, version, refuse };
    action what = action::run;
    std::uint16_t base = 0x378;   // the port to start on
    std::string text;             // help and version for standard output, a refusal for standard error
};

// The base a --port value names, or why it cannot be had; root stands for
// /proc/sys/dev/parport. The subcommands read --port with it too.
std::string portvalue(std::string_view value, const std::string& root, std::uint16_t& base);

// args without the program's name; program names the messages; root stands
// for /proc/sys/dev/parport.
commandline parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const std::string& root = parportroot);

// Reads the process's arguments: the start-up port set, -1 to run; or the
// help, the version or a refusal written, and the exit status.
int takecommandline(std::string_view program, int argc, char** argv);
