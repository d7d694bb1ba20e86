#pragma once
#include "state/appstate.h"

// Start-up: obtains and fills the buffers and the defaults. False when the
// buffers cannot be had.
bool startup(appstate& st);

// Calibrates, starts up, runs the main loop until the user quits, shuts down;
// the process's exit status.
int runprogram();
