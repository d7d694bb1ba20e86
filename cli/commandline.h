#pragma once
// The command line of kt63soft and kt63soft-sim, read through the option
// table before anything is opened, so that a refusal stays readable: the
// menu's or a command's, its options and operands. Nothing here touches the
// system but the lookup of a --port value, so every way it can go is tried
// on tables.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/optiontable.h"
#include "cli/portvalue.h"

// One option of a word as typed, and the value the word gives it: "--ch=27c32"
// gives one, "-yqc27c32" three.
struct givenoption {
    const optionrow* row;
    std::string_view value;   // empty where the word gives none
};

// A word that begins with "-" (not "-" or "--") as getopt_long reads it on the
// command line of c: a long option by its whole name or a prefix that names it
// alone, its value after "="; short ones bundled, the first that takes a
// value taking the rest of the word. The options read before a refusal stay,
// so that "-hx" is still a help. rows: the table's own, but for a test.
struct optionword {
    std::vector<givenoption> options;
    bool takesnext = false;   // the last one takes its value from the next word
    std::string refusal;      // an option unknown or ambiguous there, a flag given a value
};
optionword readoptionword(std::string_view word, const commandrow& c, std::span<const optionrow> rows = optionrows());

// The index of the command among args: the first word that is neither an
// option that may stand before it (--port) nor that option's value;
// args.size() when there is none.
std::size_t commandat(std::span<const std::string_view> args);

// Whether that word names a command: then the command line is the
// command's, not the menu's.
bool namescommand(std::span<const std::string_view> args);

// args without the program's name; program names the messages; a --port
// value is looked up where at says.
commandargs parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const portlookup& at = {});
