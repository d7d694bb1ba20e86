#pragma once
// The command line as data: a row for each option (its names, its value's
// form, the faces it applies to, its help line) and a row for each face (the
// menu, and each command with its operands, whether it drives the device and
// its help). The reading, every --help and usage line and the shell's
// completion are drawn from these rows, so an option or a command is added
// in one place.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

// What an option's value is: none (a flag), a file's name, a chip type, a
// port, a count of reads, a number of chips, the menu's language.
enum class valueform { none, file, chip, port, reads, chips, language };

// The faces an option applies to, as bits: single faces (faceof), every
// command, the commands that drive the device.
using faces = unsigned;
constexpr faces faceof(command c)
{
    return 1u << static_cast<unsigned>(c);
}
inline constexpr faces everycommand = 1u << 30;
inline constexpr faces devicecommands = 1u << 29;

struct optionrow {
    std::string_view name;                      // --name
    char letter;                                // -letter, or 0
    valueform value;                            // none for a flag
    faces where;                                // the faces it applies to
    bool needed;                                // to be given wherever it applies
    commandargs::action ends;                   // run, or what it prints at once (help, version)
    std::string_view help;                      // its line in --help; {forms} stands for its value's
    std::string_view menuhelp;                  // the menu's, where it says more; empty: help
    bool commandargs::*flag = nullptr;          // what a flag sets
    std::string commandargs::*text = nullptr;   // where a file's name goes
    unsigned commandargs::*count = nullptr;     // where a count goes
};

enum class operands { none, one, some };

struct commandrow {
    std::string_view name;      // as typed; empty for the menu
    command cmd;                // the face
    bool device;                // drives the device: its steps, and the options of devicecommands
    operands files;             // its FILE operands
    std::string_view summary;   // its line in the program's --help
    std::string_view about;     // what it does, under its usage line
    std::string_view foot;      // under its options: its exit status (the menu's, and how the port is
                                // reached, and the simulator's environment)
};

std::span<const optionrow> optionrows();
std::span<const commandrow> commandrows();

// The row of a face; the name of a command, none for any other word.
const commandrow& rowof(command c);
const commandrow* commandnamed(std::string_view name);

// The options that --name stands for among those the command line of c
// carries, as getopt_long takes them: the one of that whole name, else every
// one whose name begins so. One is the option; more are ambiguous; none,
// unknown. rows: the table's own, but for a test.
std::vector<const optionrow*> longnamed(std::string_view name, const commandrow& c,
                                        std::span<const optionrow> rows = optionrows());

// The option of -letter; none.
const optionrow* shortoption(char letter, std::span<const optionrow> rows = optionrows());

// Whether o applies to the face c: its help, usage and completion show it.
bool appliesto(const optionrow& o, const commandrow& c);

// Whether o may stand before the command: a menu option with a value
// (--port), so that its value is never read as the command.
bool standsbefore(const optionrow& o);

// Whether the command line of c may carry o: where it applies, and one that
// may stand before the command, wherever it stands, for every command.
bool accepts(const commandrow& c, const optionrow& o);

// Whether o is the menu's alone (--lang): a command line that carries it is
// refused, and no command follows it.
bool menuonly(const optionrow& o);

// The word for a value: FILE, TYPE, PORT, N, LANG.
std::string_view formword(valueform v);

// The option as a usage line writes it, "--chip=TYPE", "-o FILE", "--yes";
// and as its help line begins, "-c TYPE, --chip=TYPE", "-h, --help".
std::string usageform(const optionrow& o);
std::string helpform(const optionrow& o);
