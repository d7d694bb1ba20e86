#pragma once
// The subcommands' command line: which command, its chip, options and files,
// read before anything is opened. Nothing here touches the system but the
// lookup of a --port device, so every way it can go is tried on tables.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysports.h"
#include "programmer/epromtypes.h"

enum class command { chips, info, read, program, verify, blank };

struct commandargs {
    enum class action { run, help, refuse };
    action what = action::run;
    command cmd = command::chips;
    std::string name;                  // the command as typed, for its messages
    const epromtype* chip = nullptr;   // --chip, for the commands that drive the device
    std::uint16_t base = 0x378;        // --port, or the port of the menu's start-up
    bool yes = false;                  // the steps printed, not waited for
    bool quiet = false;                // no steps and no progress
    std::string output;                // read's -o
    std::string forfile;               // blank's --for
    std::vector<std::string> files;    // the operands: info's, program's, verify's
    std::string text;                  // the command's help, or the refusal for standard error
};

// Whether the first word of args that is neither --port nor its value names
// a command: then the command line is the command's, not the menu's.
bool namescommand(std::span<const std::string_view> args);

// args without the program's name, the command among them; program names the
// messages; root stands for /proc/sys/dev/parport.
commandargs parsecommand(std::string_view program, std::span<const std::string_view> args,
                         const std::string& root = parportroot);

// The chip a --chip value names: the catalogue's name in either case, or the
// same without its "c" (2732); none for anything else.
const epromtype* chipnamed(std::string_view value);

// The catalogue's names, "27c32, 27c64, 27c128, 27c256", for the messages.
std::string chipnames();

// The command's help: its usage, what it does, its options, its exit status.
std::string commandhelp(std::string_view program, command c);
