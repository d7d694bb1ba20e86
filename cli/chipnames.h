#pragma once
// The chip types as the command line names them: the catalogue's names, in
// either case, or the same without their "c" (2732), as chips are often
// marked.
#include <string>
#include <string_view>

#include "programmer/epromtypes.h"

// The chip a --chip value names; none for anything else.
const epromtype* chipnamed(std::string_view value);

// The catalogue's names, "27c32, 27c64, 27c128, 27c256", for the messages.
std::string chipnames();

// The type's name without its "c": "2732".
std::string barename(const epromtype& t);
