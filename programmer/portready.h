#pragma once
// The check that every procedure driving the port makes before it asks the
// user for any manual work.
#include "link/prog.h"

// True when the bound port can be driven. Otherwise says why and what to do,
// waits for a key and gives false; nothing else changes.
bool portready(prog& port);
