#pragma once
// The files that kt63soft-sim's environment names, settled once at start-up:
// the file dialogs change the current directory later, and a FIFO or a
// device in place of a chip would hang the program or act on the device.
#include <string>

#include "sim/kt63.h"

// Makes each relative name absolute against the current directory, creates a
// missing writer (an erased 27c256) and a missing trace, and checks that each
// name given is a regular file the simulator may use; a missing reader is an
// empty socket. Empty, or why not, as one line for standard error.
std::string preparefiles(kt63::filenames& f);
