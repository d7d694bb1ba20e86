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

#include "cli/arguments.h"
#include "cli/portvalue.h"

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
