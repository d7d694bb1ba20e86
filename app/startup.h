#pragma once
#include "platform/seams.h"
#include "state/appstate.h"

// Start-up: obtains and fills the buffers and the defaults. False when the
// buffers cannot be had.
bool startup(appstate& st);

// Calibrates, starts up, runs the main loop until the user quits, shuts down;
// the process's exit status.
int runprogram();

// The terminal, in raw mode, its bytes decoded into keys; the end of input
// ends the program with status 0.
consoleseam terminalconsole();
