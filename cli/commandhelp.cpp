// The help of each command: its usage, what it does, its options and its exit
// status, from pieces that the commands share.
#include <array>

#include "cli/commandline.h"

namespace {

// One command's share of the help. The views point at string literals, which last as long as the
// program, so the table can be constexpr and own nothing. commandhelp joins the texts as they are:
// about, options and status each carry their own line ends, while usage has none and gets its own
// there.
struct helprow {
    command cmd;
    std::string_view usage;     // after "Usage: PROGRAM "
    std::string_view about;     // what it does
    // Empty where the command has none; the shared options then follow one another with no gap.
    std::string_view options;   // its own, before the shared ones
    std::string_view status;    // its exit status
};

// Stands apart from deviceoptions so that a command's own options can come between the two: read
// lists --chip, then -o, then --port.
constexpr std::string_view chipoption =
    "  --chip=TYPE  the chip: 27c32, 27c64, 27c128 or 27c256, in either case, or\n"
    "               2732, 2764, 27128, 27256\n";

constexpr std::string_view deviceoptions =
    "  --port=PORT  the parallel port: a device (/dev/parport1) or an I/O address,\n"
    "               hexadecimal after 0x or decimal (0xD010, 53264); without it,\n"
    "               0x378\n"
    "  --yes        print the steps and go on at once: the chip is in place\n"
    "  --quiet      print the result and errors only (and the steps, when they wait\n"
    "               for Enter)\n";

constexpr std::string_view helpoption = "  -h, --help   print this help and exit\n";

// Opens with an empty line because it is joined straight after the last option.
constexpr std::string_view steps =
    "\n"
    "The KT63 senses nothing: before it touches the device, the command prints on\n"
    "standard error the steps that the menu's screens ask for (the device off, the\n"
    "socket's switches, the chip, power on), each confirmed with Enter on the\n"
    "terminal; any other answer stops it with nothing done. A bar shows the\n"
    "progress while standard error is a terminal.\n";

// The size is written out and must follow the rows: one row too many does not compile, but one too
// few leaves a last row of empty texts with no error. The menu has no row here, so commandhelp has
// nothing to give for it.
constexpr std::array<helprow, 6> helps = {{
    {command::chips, "chips",
     "Lists the chip types: their sizes, the positions of the two switches of\n"
     "the reader socket (LECTEUR: IL1, IL2) and of the programmer socket\n"
     "(GRAVEUR: IG1, IG2), and the pin holes a chip leaves free.\n",
     "", "Exit status: 0, or 2 for an argument it cannot use.\n"},
    {command::info, "info FILE...",
     "Tells of each FILE, a line each, at once and without the device: its size,\n"
     "CRC32 and SHA-1, how many of its bytes are erased (0xff), the types it\n"
     "fits, and the size it repeats at when its second half repeats the first\n"
     "(a smaller chip read as a larger type).\n",
     "", "Exit status: 0 when every FILE is told, 2 when one cannot be read or an\noption is refused.\n"},
    {command::read, "read --chip=TYPE [--port=PORT] [--yes] [--quiet] -o FILE",
     "Reads the whole chip in the reader socket (LECTEUR) into FILE, then prints\n"
     "its size, CRC32 and SHA-1. FILE is written once the chip is read whole: a\n"
     "new file beside it, renamed over it, so that a former FILE stays as it was\n"
     "until then.\n",
     "  -o FILE, --output=FILE\n"
     "               the file the chip goes into\n",
     "Exit status: 0 when the chip is read; 2 for trouble (an option, a file, the\n"
     "port, a step refused); 128 + N after signal N.\n"},
    {command::program, "program --chip=TYPE [--port=PORT] [--yes] [--quiet] FILE",
     "Programs FILE, at most the chip's size, into the chip in the programmer\n"
     "socket (GRAVEUR), from its first address, one 50 ms pulse a byte. That\n"
     "socket cannot read the chip back: move it to the reader socket and run\n"
     "verify.\n",
     "",
     "Exit status: 0 when FILE is programmed; 2 for trouble (an option, a file,\n"
     "the port, a step refused); 128 + N after signal N.\n"},
    {command::verify, "verify --chip=TYPE [--port=PORT] [--yes] [--quiet] FILE",
     "Reads as many bytes as FILE holds from the chip in the reader socket\n"
     "(LECTEUR) and compares them with FILE. When they differ it tells how many,\n"
     "the first 16, and the bits in two counts: those read 1 where FILE has 0\n"
     "(not programmed: program again) and those read 0 where FILE has 1 (they\n"
     "cannot be set back without erasing).\n",
     "",
     "Exit status: 0 when the chip holds FILE, 1 when it differs, 2 for trouble\n"
     "(an option, a file, the port, a step refused); 128 + N after signal N.\n"},
    {command::blank, "blank --chip=TYPE [--port=PORT] [--yes] [--quiet] [--for=FILE]",
     "Reads the chip in the reader socket (LECTEUR) and tells whether it is\n"
     "blank: every byte 0xff. With --for, whether it can still take FILE without\n"
     "erasing: every bit that FILE has at 1 is still 1 on the chip, over FILE's\n"
     "length, which is all that is read then.\n",
     "  --for=FILE   the image the chip should take\n",
     "Exit status: 0 when the chip is blank (or can take FILE), 1 when it is not\n"
     "(or cannot), 2 for trouble (an option, a file, the port, a step refused);\n"
     "128 + N after signal N.\n"},
}};

}  // namespace

// Builds the text from top to bottom: usage, what the command does, options, steps, exit status,
// manual. For chips, which drives no device, that comes to its usage line, its description, --help
// alone under "Options:", the exit status and the manual line.
std::string commandhelp(std::string_view program, command c)
{
    std::string p(program);
    // The row is found by its cmd, not by its place, so the rows may stand in any order.
    for (const helprow& h : helps) {
        if (h.cmd != c) continue;
        // Told by exclusion: a command added to the table gets the chip, port and steps texts
        // unless it is named here too.
        bool device = c != command::chips && c != command::info;
        // The usage line is the row's own text and is not made from the shared options, so a
        // change to those has to be made in the rows as well.
        std::string t = "Usage: " + p + " " + std::string(h.usage) + "\n" + std::string(h.about);
        t += "\nOptions:\n";
        if (device) t += chipoption;
        t += h.options;
        if (device) t += deviceoptions;
        t += helpoption;
        if (device) t += steps;
        // The text before ends with a line end, whether it is helpoption or steps, so this one
        // makes the empty line before the exit status.
        t += "\n";
        t += h.status;
        return t + "Manual: man kt63soft\n";
    }
    // Reached only for a command without a row; the caller gets an empty text, with no usage line
    // in it.
    return "";
}
