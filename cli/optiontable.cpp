/*
 * Holds the options and commands as constant tables, with the lookups and spellings that work on
 * their rows. The faces in an option's row decide where it belongs: appliesto tests them against a
 * command, accepts widens that with standsbefore, and longnamed filters by accepts before it
 * matches a name. The form functions build an option's text from the same row, through formword.
 * Lookups hand out references or pointers to rows, not copies, and nothing here changes a row.
 */
#include "cli/optiontable.h"

#include <algorithm>
#include <array>

namespace {

using action = commandargs::action;

// In the order of the help; a usage line moves the options that name a file
// to its end, beside the operands.
constexpr std::array<optionrow, 15> options = {{
    {"chip", 'c', valueform::chip, devicecommands, true, action::run, "the chip: {forms}", ""},
    {"output", 'o', valueform::file, faceof(command::read), true, action::run,
     "the file the chip goes into, - for standard output, or a descriptor (/dev/fd/3)", "",
     nullptr, &commandargs::output},
    {"for", 0, valueform::file, faceof(command::blank), false, action::run,
     "the image the chip should take, - for standard input", "", nullptr, &commandargs::forfile},
    {"port", 0, valueform::port, faceof(command::menu) | devicecommands, false, action::run,
     "the parallel port: {forms}; without it, 0x378",
     "the parallel port to start on: {forms}. It stands for 0x378 as port 2 of the port setup; without it the "
     "program starts on 0x378"},
    {"lang", 0, valueform::language, faceof(command::menu), false, action::run,
     "the menu's language: {forms}; without it, $KT63SOFT_LANG, else fr", ""},
    {"yes", 'y', valueform::none, devicecommands, false, action::run,
     "print the steps and go on at once: the chip is in place (a person's work in the middle of a run still waits for "
     "Enter: the move of program --verify, the next chip of --count)",
     "", &commandargs::yes},
    {"quiet", 'q', valueform::none, devicecommands, false, action::run,
     "print the result and errors only (and the steps, when they wait for Enter)", "", &commandargs::quiet},
    {"verify", 0, valueform::none, faceof(command::program), false, action::run,
     "then move the chip to the reader socket, as the steps say (each waits for Enter, even with --yes), and verify "
     "it against FILE", "", &commandargs::verify},
    {"all", 0, valueform::none, faceof(command::program), false, action::run,
     "program every byte, as the menu does, the 0xff after the last other byte too", "", &commandargs::all},
    {"repeat", 0, valueform::reads, faceof(command::read) | faceof(command::verify), false, action::run,
     "read the chip N times ({forms}); only reads that all agree count", "", nullptr, nullptr, &commandargs::repeat},
    {"whole", 0, valueform::none, faceof(command::verify), false, action::run,
     "read the whole chip, its bytes past FILE's end held to 0xff (erased)", "", &commandargs::whole},
    {"count", 0, valueform::chips, faceof(command::program) | faceof(command::verify), false, action::run,
     "a batch of N chips ({forms}), one after another, a result line each and a summary: the steps of each next "
     "chip wait for Enter, even with --yes, and q there ends the batch",
     "", nullptr, nullptr, &commandargs::chips},
    {"log", 0, valueform::file, devicecommands, false, action::run,
     "append a line for each job (and each chip of --count) to FILE: the time, the command, the type, the port, the "
     "file and its CRC32, the result and the status, tab-separated",
     "", nullptr, &commandargs::log},
    {"help", 'h', valueform::none, faceof(command::menu) | everycommand, false, action::help,
     "print this help and exit", ""},
    {"version", 0, valueform::none, faceof(command::menu), false, action::version, "print the version and exit", ""},
}};

// The menu's row must stay first, since rowof falls back to it. The size is written out: one row
// more than it says does not compile, while a size too large leaves rows with empty names at the
// end. The device field is what makes options marked devicecommands apply to a command, here read,
// program, verify and blank.
constexpr std::array<commandrow, 7> commands = {{
    {"", command::menu, false, operands::none, "",
     "kt63soft drives the KT63, a home-built EPROM reader and programmer on a PC\n"
     "parallel port: it reads {types} chips into memory, programs them,\n"
     "loads, saves and shows their images. Its screens are French, on an 80 x 25\n"
     "terminal, or English with --lang=en. Its commands read, program and check\n"
     "chips from a shell instead, in English:\n",
     "kt63soft reaches the port through ppdev (/dev/parportN), which needs\n"
     "membership of the group lp (sudo adduser $USER lp, then log in again), or\n"
     "else by direct I/O, which needs root. Through sudo it takes the port as\n"
     "root, then runs as the user who ran sudo: its files are theirs. An address\n"
     "must be a port the kernel names, a PCI card's own region, or 0x3BC, 0x378\n"
     "or 0x278 where no other device is.\n"
     "\n"
     "kt63soft-sim is the same program with a simulated KT63 on the port it starts\n"
     "on. Its environment gives it its chips:\n"
     "  KT63SIM_READER  the file in the reader socket; unset, the socket is empty\n"
     "  KT63SIM_WRITER  the file in the programmer socket, created as an erased\n"
     "                  27c256 when missing\n"
     "  KT63SIM_TRACE   a file to which every register access is appended\n"
     "\n"
     "Exit status: 0 when the user quits or a command is done, the chip the same\n"
     "or blank; 1 when the chip differs or is not blank; 2 for trouble: an option,\n"
     "a file (for kt63soft-sim, one its environment names too), the port, a step\n"
     "refused, a failed write (this help's too); 128 + N after signal N.\n"},
    {"chips", command::chips, false, operands::none, "the chip types, their sizes and both sockets' switch positions",
     "Lists the chip types: their sizes, the positions of the two switches of\n"
     "the reader socket (LECTEUR: IL1, IL2) and of the programmer socket\n"
     "(GRAVEUR: IG1, IG2), and the pin holes a chip leaves free.\n",
     "Exit status: 0, or 2 for an argument it cannot use or a failed write.\n"},
    {"info", command::info, false, operands::some, "size, CRC32, SHA-1, erased bytes and the types that files fit",
     "Tells of each FILE (- for standard input), a line each, at once and without\n"
     "the device: its size, CRC32 and SHA-1, how many of its bytes are erased\n"
     "(0xff), the types it fits, and the size it repeats at when its second half\n"
     "repeats the first and that half is a chip's size (a smaller chip read as a\n"
     "larger type).\n",
     "Exit status: 0 when every FILE is reported, 2 when one cannot be read, an\n"
     "option is refused or a write fails.\n"},
    {"read", command::read, true, operands::none, "read the chip in the reader socket into a file",
     "Reads the whole chip in the reader socket (LECTEUR) into FILE, then prints\n"
     "its size, CRC32 and SHA-1. With --repeat=N the chip is read N times, and\n"
     "FILE written only if every read agrees; otherwise nothing is written, and\n"
     "the addresses whose bytes changed between reads are listed: the sign of a\n"
     "bad contact. FILE is written once the chip is read whole: a new file\n"
     "beside it, renamed over it, so that a former FILE stays as it was until\n"
     "then. A FILE that could not be saved so is refused before the port.\n"
     "FILE - is standard output, which must not be a terminal; a FILE that names\n"
     "a descriptor of the program (/dev/stdout, /dev/fd/3) is written through it\n"
     "too, the result then on standard error when it is standard output.\n",
     "Exit status: 0 when the chip is read; 1 when the reads of --repeat differ;\n"
     "2 for trouble (an option, a file, the port, a step refused, a failed\n"
     "write); 128 + N after signal N.\n"},
    {"program", command::program, true, operands::one, "program a file into the chip in the programmer socket",
     "Programs FILE (- for standard input), at most the chip's size, into the\n"
     "chip in the programmer socket (GRAVEUR), from its first address, one 50 ms\n"
     "pulse a byte, up to its last byte that is not 0xff: a pulse only clears\n"
     "bits, so the 0xff after it are left as the chip has them. The result gives\n"
     "the pulses' median and longest lengths and how many ran past 52.5 ms; where\n"
     "the process may (root, CAP_SYS_NICE, RLIMIT_RTPRIO), the run takes the\n"
     "real-time priority SCHED_FIFO, which keeps the pulse to its length on a\n"
     "busy machine. That socket cannot read the chip back: with --verify, steps\n"
     "then move the chip to the reader socket (LECTEUR), and verify compares it\n"
     "with FILE.\n"
     "With --count=N, N chips are programmed one after another (0: as many as\n"
     "come), a line each on standard output (chip 3: programmed, verified,\n"
     "crc32 ...) and a summary at the end (5 chips: 4 verified, 1 differs (chip\n"
     "3)). After each chip, steps bring the next blank one; q there, any other\n"
     "answer or the end of input ends the batch. A chip that fails does not stop\n"
     "it; a signal does, the summary of the chips so far on standard output.\n",
     "Exit status: 0 when FILE is programmed (with --verify, and the chip holds\n"
     "it; with --count, on every chip); 1 when a chip programmed differs from\n"
     "FILE; 2 for trouble (an option, a file, the port, a step refused, a failed\n"
     "write); 128 + N after signal N.\n"},
    {"verify", command::verify, true, operands::one, "compare the chip in the reader socket with a file",
     "Reads as many bytes as FILE (- for standard input) holds from the chip in\n"
     "the reader socket (LECTEUR) and compares them with FILE; with --whole, the\n"
     "whole chip, the bytes past FILE's end held to 0xff. When they differ it\n"
     "reports how many, the first 16, and the bits in two counts: those read 1\n"
     "where FILE has 0 (not programmed: program again) and those read 0 where\n"
     "FILE has 1 (they cannot be set back without erasing). With --repeat=N the\n"
     "chip is read N times and compared only if every read agrees. A note says\n"
     "what was not read, and when every byte read is 0xff, as an empty socket\n"
     "reads. With --count=N, a tray of N chips is checked one after another (0:\n"
     "as many as come), a line each and a summary, as program does.\n",
     "Exit status: 0 when the chip holds FILE (with --count, every chip), 1 when\n"
     "one differs or the reads of --repeat differ, 2 for trouble (an option, a\n"
     "file, the port, a step refused, a failed write); 128 + N after signal N.\n"},
    {"blank", command::blank, true, operands::none,
     "check that the chip in the reader socket is erased, or that it can still take a file without erasing",
     "Reads the chip in the reader socket (LECTEUR) and reports whether it is\n"
     "blank: every byte 0xff. With --for, whether it can still take FILE without\n"
     "erasing: every bit that FILE has at 1 is still 1 on the chip, over FILE's\n"
     "length, which is all that is read then. An empty socket, or a KT63\n"
     "switched off, reads as erased too: a note says so.\n",
     "Exit status: 0 when the chip is blank (or can take FILE), 1 when it is not\n"
     "(or cannot), 2 for trouble (an option, a file, the port, a step refused, a\n"
     "failed write); 128 + N after signal N.\n"},
}};

}  // namespace

// The span views an array of static storage, so it and pointers to its rows stay valid for the
// whole run.
std::span<const optionrow> optionrows()
{
    return options;
}

std::span<const commandrow> commandrows()
{
    return commands;
}

// The result is a reference in every case, so callers have no null to test. A command without a
// row gets the menu's, and with it the menu's options and help.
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
        // The menu's name is empty, so without the first test an empty word would find its row.
        // Names must match whole: "prog" finds no command, although options may be shortened.
        if (r.cmd != command::menu && r.name == name) return &r;
    }
    return nullptr;
}

// Works in three steps: it drops the options that c does not accept, returns at once on a whole
// name, and otherwise gathers the prefixes and narrows them. On program, --c finds both chip and
// count and stays ambiguous; on read, where count is not accepted, it finds chip alone. The
// pointers lead into rows, which must outlive the result.
std::vector<const optionrow*> longnamed(std::string_view name, const commandrow& c, std::span<const optionrow> rows)
{
    std::vector<const optionrow*> found;
    // Every name starts with the empty string, so without this test an empty name would match each
    // accepted option.
    if (name.empty()) return found;
    for (const optionrow& o : rows) {
        // This comes before the comparison of names, so an option foreign to the command is
        // unknown even when written in full: --verify on read finds nothing. It also settles --ver
        // on program as verify, since version is not accepted there.
        if (!accepts(c, o)) continue;
        // Its whole name is that option, whatever longer names it begins.
        if (o.name == name) return {&o};
        if (o.name.starts_with(name)) found.push_back(&o);
    }
    // A prefix means the command's own option before one that only stands
    // before it (--l on program is --log, not the menu's --lang).
    auto own = [&c](const optionrow* o) { return appliesto(*o, c); };
    // Only a mixed list is narrowed. When none of the options found applies to the command, they
    // stay: --la on chips still returns the row of lang, so the caller can tell a misplaced option
    // from an unknown one. When all of them apply, there is nothing to remove.
    if (std::any_of(found.begin(), found.end(), own) && !std::all_of(found.begin(), found.end(), own))
        std::erase_if(found, [&own](const optionrow* o) { return !own(o); });
    return found;
}

// Unlike longnamed, this takes no command, so the row it finds may be one that the command at hand
// does not accept. The caller has to check that with accepts.
const optionrow* shortoption(char letter, std::span<const optionrow> rows)
{
    for (const optionrow& o : rows) {
        // A letter of 0 marks an option without a short form. The first test keeps an argument of
        // 0 from matching such a row, the first of them being for.
        if (o.letter != 0 && o.letter == letter) return &o;
    }
    return nullptr;
}

// An option can apply through the command's own bit or through a group bit. The groups take bits
// 29 and 30 and faceof shifts by the command's value, so those values must stay below 29 or a
// single face would pass for a group.
bool appliesto(const optionrow& o, const commandrow& c)
{
    if ((o.where & faceof(c.cmd)) != 0) return true;
    // The group bits stand for commands, and the menu is none. An option meant for both, such as
    // help, has to carry the menu's own bit beside everycommand.
    if (c.cmd == command::menu) return false;
    // For --port on read, the bit of read is not set, but read drives the device and the row has
    // devicecommands, so the option applies. On info the same row fails both tests.
    return (o.where & everycommand) != 0 || (c.device && (o.where & devicecommands) != 0);
}

// Of the rows above, port and lang pass. The options help and version carry the menu's bit too,
// but as flags they have no value that could be mistaken for a command.
bool standsbefore(const optionrow& o)
{
    return o.value != valueform::none && (o.where & faceof(command::menu)) != 0;
}

bool accepts(const commandrow& c, const optionrow& o)
{
    // For the menu, appliesto alone decides. For a command, the second half lets in options that
    // do not apply to it: lang is accepted on read, so a caller that must refuse it there needs
    // menuonly or appliesto as well.
    return appliesto(o, c) || (c.cmd != command::menu && standsbefore(o));
}

bool menuonly(const optionrow& o)
{
    // This compares the whole set, not one bit: port and help hold the menu's bit among others and
    // fail, while lang and version pass.
    return o.where == faceof(command::menu);
}

std::string_view formword(valueform v)
{
    switch (v) {
    case valueform::file: return "FILE";
    case valueform::chip: return "TYPE";
    case valueform::port: return "PORT";
    case valueform::language: return "LANG";
    // Both counts are written N, yet they remain separate forms, so that code working by form can
    // tell a count of reads from a number of chips.
    case valueform::reads:
    case valueform::chips: return "N";
    // A flag leaves the switch for the empty word below, which shortform and longform take as the
    // sign to add no value. With no default case, a compiler's switch warning can point out a new
    // form that has no word.
    case valueform::none: break;
    }
    return "";
}

namespace {

// The option must have a letter: with 0 the text would hold a null character. Both callers test
// for it first.
std::string shortform(const optionrow& o)
{
    std::string word(formword(o.value));
    // The braces make a string of these two characters. In parentheses the same arguments would
    // mean a count and a character, so '-' would be taken as a number of copies.
    return std::string{'-', o.letter} + (word.empty() ? "" : " " + word);
}

// The value is joined by =, where the short form sets it apart by a space: repeat gives
// "--repeat=N", and the flag all gives just "--all".
std::string longform(const optionrow& o)
{
    std::string word(formword(o.value));
    return "--" + std::string(o.name) + (word.empty() ? "" : "=" + word);
}

}  // namespace

// Both conditions are needed: output has a letter and a file, so it becomes "-o FILE"; log takes a
// file but has no letter, so it stays "--log=FILE"; quiet has a letter but no file and stays
// "--quiet".
std::string usageform(const optionrow& o)
{
    // A file's option by its letter, as cc's -o; the others by the names that
    // say what they are.
    return o.letter != 0 && o.value == valueform::file ? shortform(o) : longform(o);
}

std::string helpform(const optionrow& o)
{
    // The value's word appears in both spellings: output gives "-o FILE, --output=FILE". An option
    // without a letter begins with its long form, as "--count=N" does.
    return o.letter != 0 ? shortform(o) + ", " + longform(o) : longform(o);
}
