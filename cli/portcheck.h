#pragma once
// The check before a command asks for any manual work: the bound port can be
// driven, or the command says why in English; the reason is decided with the
// menu's (programmer/portdiagnosis), which says it in French.
#include <string>

#include "link/prog.h"

// Why the port at base cannot be driven and what would change that: lines,
// each ended, the first to follow the program's name.
std::string portreason(portaccess a, std::uint16_t base);

// True when the port can be driven; otherwise why and what to do are on
// standard error.
bool portusable(prog& port);
