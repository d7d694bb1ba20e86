#include "cli/optiontable.h"

#include <array>

namespace {

using action = commandargs::action;

// In the order of the help; a usage line moves the options that name a file
// to its end, beside the operands.
constexpr std::array<optionrow, 9> options = {{
    {"chip", 0, valueform::chip, devicecommands, true, action::run, "the chip: {forms}", ""},
    {"output", 'o', valueform::file, faceof(command::read), true, action::run, "the file the chip goes into", "",
     nullptr, &commandargs::output},
    {"for", 0, valueform::file, faceof(command::blank), false, action::run, "the image the chip should take", "",
     nullptr, &commandargs::forfile},
    {"port", 0, valueform::port, faceof(command::menu) | devicecommands, false, action::run,
     "the parallel port: {forms}; without it, 0x378",
     "the parallel port to start on: {forms}. It stands for 0x378 as port 2 of the port setup; without it the "
     "program starts on 0x378"},
    {"lang", 0, valueform::language, faceof(command::menu), false, action::run,
     "the menu's language: {forms}; without it, $KT63SOFT_LANG, else fr", ""},
    {"yes", 0, valueform::none, devicecommands, false, action::run,
     "print the steps and go on at once: the chip is in place", "", &commandargs::yes},
    {"quiet", 0, valueform::none, devicecommands, false, action::run,
     "print the result and errors only (and the steps, when they wait for Enter)", "", &commandargs::quiet},
    {"help", 'h', valueform::none, faceof(command::menu) | everycommand, false, action::help,
     "print this help and exit", ""},
    {"version", 0, valueform::none, faceof(command::menu), false, action::version, "print the version and exit", ""},
}};

constexpr std::array<commandrow, 7> commands = {{
    {"", command::menu, false, operands::none, "",
     "kt63soft drives the KT63, a home-built EPROM reader and programmer on a PC\n"
     "parallel port: it reads {types} chips into memory, programs them,\n"
     "loads, saves and shows their images. Its screens are French, on an 80 x 25\n"
     "terminal, or English with --lang=en. Its commands read, program and check\n"
     "chips from a shell instead, in English:\n",
     "kt63soft reaches the port through ppdev (/dev/parportN), which needs\n"
     "membership of the group lp (sudo adduser $USER lp, then log in again), or\n"
     "else by direct I/O, which needs root.\n"
     "\n"
     "kt63soft-sim is the same program with a simulated KT63 on the port it starts\n"
     "on. Its environment gives it its chips:\n"
     "  KT63SIM_READER  the file in the reader socket; unset, the socket is empty\n"
     "  KT63SIM_WRITER  the file in the programmer socket, created as an erased\n"
     "                  27c256 when missing\n"
     "  KT63SIM_TRACE   a file to which every register access is appended\n"
     "\n"
     "Exit status: 0 when the user quits or a command is done, the chip the same\n"
     "or blank; 1 when the chip differs or is not blank, or when this help cannot\n"
     "be written; 2 for trouble: an option, a file (for kt63soft-sim, one its\n"
     "environment names too), the port, a step refused; 128 + N after signal N.\n"},
    {"chips", command::chips, false, operands::none, "the chip types, their sizes and both sockets' switch positions",
     "Lists the chip types: their sizes, the positions of the two switches of\n"
     "the reader socket (LECTEUR: IL1, IL2) and of the programmer socket\n"
     "(GRAVEUR: IG1, IG2), and the pin holes a chip leaves free.\n",
     "Exit status: 0, or 2 for an argument it cannot use.\n"},
    {"info", command::info, false, operands::some, "size, CRC32, SHA-1, erased bytes and the types that files fit",
     "Tells of each FILE, a line each, at once and without the device: its size,\n"
     "CRC32 and SHA-1, how many of its bytes are erased (0xff), the types it\n"
     "fits, and the size it repeats at when its second half repeats the first\n"
     "(a smaller chip read as a larger type).\n",
     "Exit status: 0 when every FILE is told, 2 when one cannot be read or an\noption is refused.\n"},
    {"read", command::read, true, operands::none, "read the chip in the reader socket into a file",
     "Reads the whole chip in the reader socket (LECTEUR) into FILE, then prints\n"
     "its size, CRC32 and SHA-1. FILE is written once the chip is read whole: a\n"
     "new file beside it, renamed over it, so that a former FILE stays as it was\n"
     "until then.\n",
     "Exit status: 0 when the chip is read; 2 for trouble (an option, a file, the\n"
     "port, a step refused); 128 + N after signal N.\n"},
    {"program", command::program, true, operands::one, "program a file into the chip in the programmer socket",
     "Programs FILE, at most the chip's size, into the chip in the programmer\n"
     "socket (GRAVEUR), from its first address, one 50 ms pulse a byte. That\n"
     "socket cannot read the chip back: move it to the reader socket and run\n"
     "verify.\n",
     "Exit status: 0 when FILE is programmed; 2 for trouble (an option, a file,\n"
     "the port, a step refused); 128 + N after signal N.\n"},
    {"verify", command::verify, true, operands::one, "compare the chip in the reader socket with a file",
     "Reads as many bytes as FILE holds from the chip in the reader socket\n"
     "(LECTEUR) and compares them with FILE. When they differ it tells how many,\n"
     "the first 16, and the bits in two counts: those read 1 where FILE has 0\n"
     "(not programmed: program again) and those read 0 where FILE has 1 (they\n"
     "cannot be set back without erasing).\n",
     "Exit status: 0 when the chip holds FILE, 1 when it differs, 2 for trouble\n"
     "(an option, a file, the port, a step refused); 128 + N after signal N.\n"},
    {"blank", command::blank, true, operands::none,
     "check that the chip in the reader socket is erased, or that it can still take a file without erasing",
     "Reads the chip in the reader socket (LECTEUR) and tells whether it is\n"
     "blank: every byte 0xff. With --for, whether it can still take FILE without\n"
     "erasing: every bit that FILE has at 1 is still 1 on the chip, over FILE's\n"
     "length, which is all that is read then.\n",
     "Exit status: 0 when the chip is blank (or can take FILE), 1 when it is not\n"
     "(or cannot), 2 for trouble (an option, a file, the port, a step refused);\n"
     "128 + N after signal N.\n"},
}};

}  // namespace

std::span<const optionrow> optionrows()
{
    return options;
}

std::span<const commandrow> commandrows()
{
    return commands;
}

const commandrow& rowof(command c)
{
    for (const commandrow& r : commands) {
        if (r.cmd == c) return r;
    }
    return commands[0];
}

const commandrow* commandnamed(std::string_view name)
{
    for (const commandrow& r : commands) {
        if (r.cmd != command::menu && r.name == name) return &r;
    }
    return nullptr;
}

const optionrow* longoption(std::string_view name)
{
    for (const optionrow& o : options) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

const optionrow* shortoption(char letter)
{
    for (const optionrow& o : options) {
        if (o.letter != 0 && o.letter == letter) return &o;
    }
    return nullptr;
}

bool appliesto(const optionrow& o, const commandrow& c)
{
    if ((o.where & faceof(c.cmd)) != 0) return true;
    if (c.cmd == command::menu) return false;
    return (o.where & everycommand) != 0 || (c.device && (o.where & devicecommands) != 0);
}

bool standsbefore(const optionrow& o)
{
    return o.value != valueform::none && (o.where & faceof(command::menu)) != 0;
}

bool accepts(const commandrow& c, const optionrow& o)
{
    return appliesto(o, c) || (c.cmd != command::menu && standsbefore(o));
}

bool menuonly(const optionrow& o)
{
    return o.where == faceof(command::menu);
}

std::string_view formword(valueform v)
{
    switch (v) {
    case valueform::file: return "FILE";
    case valueform::chip: return "TYPE";
    case valueform::port: return "PORT";
    case valueform::language: return "LANG";
    case valueform::none: break;
    }
    return "";
}

std::string usageform(const optionrow& o)
{
    std::string word(formword(o.value));
    if (o.letter != 0) return std::string{'-', o.letter} + (word.empty() ? "" : " " + word);
    return "--" + std::string(o.name) + (word.empty() ? "" : "=" + word);
}

std::string helpform(const optionrow& o)
{
    std::string word(formword(o.value));
    std::string full = "--" + std::string(o.name) + (word.empty() ? "" : "=" + word);
    return o.letter != 0 ? usageform(o) + ", " + full : full;
}
