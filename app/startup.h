#pragma once
// Start-up, the same for kt63soft and kt63soft-sim: the process's first
// steps, the seams wired in their order, and the buffers and defaults of a run.
#include <functional>

#include "platform/seams.h"
#include "state/appstate.h"

// Before anything is opened: the standard descriptors, so that nothing opened
// takes descriptor 0 to 2, then the signals.
void prepareprocess();

// Wires the terminal, the real clock and the ports that ports makes, in that
// order, so that the way out rests the port before it restores the terminal;
// runs the program until the user quits, then shuts down. The exit status.
int runon(const std::function<portseam()>& ports);

// Fills the images and sets the defaults.
void startup(appstate& st);
