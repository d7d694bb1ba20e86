#pragma once
// The check before a command asks for any manual work: the bound port can be
// driven, or the command says why in English, as the menu does in French.
#include "link/prog.h"

// True when the port can be driven; otherwise why and what to do are on
// standard error.
bool portusable(prog& port);
