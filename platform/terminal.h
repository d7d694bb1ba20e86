#pragma once
// The real console: the terminal on standard input and output, in raw mode,
// UTF-8 both ways. Input that is not a terminal is read as the same key stream.
#include "platform/seams.h"

// Puts a terminal into raw mode (restored at shut-down) and gives the seam. The
// end of input ends the program with status 0. From then on SIGTSTP, SIGTTIN
// and SIGTTOU are ignored, and raw mode comes back whenever the program has
// the terminal again after a SIGSTOP or a spell in the background.
consoleseam openterminal();
