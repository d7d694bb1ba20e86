#pragma once
// What kt63soft-sim says of a socket its environment leaves empty: a newcomer
// who starts it bare would otherwise read 0xff everywhere, or program a chip
// that is kept nowhere, without knowing why.
#include <string>

#include "sim/kt63.h"

// The notes for the sockets that the face uses (the menu both, a read, verify
// or blank the reader, a programming run the programmer) and that have no
// file; demochip names the demo chip, empty where none is installed, its
// control bytes escaped in the notes. Empty when there is nothing to say.
std::string socketnotes(const kt63::filenames& f, bool reader, bool writer, const std::string& demochip);

// The demo chip installed with the program: beside it (the build) or in its
// data directory (an installation); empty where there is none.
std::string demochipfile();
