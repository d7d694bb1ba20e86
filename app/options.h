#pragma once
// The menu's command line of kt63soft and kt63soft-sim: --port, --help,
// --version.
// Read before the terminal is touched, so that a refusal stays readable.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ioports.h"
#include "platform/sysports.h"

struct commandline {
    enum class action { run, help, version, refuse };
    action what = action::run;
    std::uint16_t base = 0x378;   // the port to start on
    std::string text;             // help and version for standard output, a refusal for standard error
};

// args without the program's name; program names the messages; root stands
// for /proc/sys/dev/parport, ioports for /proc/ioports.
commandline parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const std::string& root = parportroot, const std::string& ioports = ioportsfile);

// A refused command line, for standard error: "PROGRAM: why" and where to
// read more. The commands give their program as "kt63soft read".
std::string refusaltext(std::string_view program, const std::string& why);

// The base that a --port value (/dev/parportN or an address) names, set in
// base; or why it cannot be a port's, one line for a message after
// "--port=VALUE: ", with nothing of the value or the system's files that
// could drive a terminal. The subcommands read --port with it too.
std::string portvalue(std::string_view value, std::uint16_t& base, const std::string& root = parportroot,
                      const std::string& ioports = ioportsfile);

// Writes a help or the version to standard output: 0, or 1 with the reason on
// standard error where it cannot be written whole, as GNU tools do.
int writehelp(std::string_view program, std::string_view text);

// Reads the process's arguments: the start-up port set, -1 to run; or the
// help, the version or a refusal written, and the exit status.
int takecommandline(std::string_view program, int argc, char** argv);
