#pragma once
// The help of the program and of each command, drawn from the rows of the
// option table: the usage line, what it does, its options, its exit status.
#include <string>
#include <string_view>

#include "cli/optiontable.h"

// The usage line after the program's name: "[--port=PORT]" for the menu,
// "read --chip=TYPE [--port=PORT] [--yes] [--quiet] -o FILE" for read.
std::string usageline(const commandrow& c);

// The --help of the face c, naming program.
std::string helptext(std::string_view program, const commandrow& c);
