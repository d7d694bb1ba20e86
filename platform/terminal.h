#pragma once
// The real console: the terminal on standard input and output, in raw mode,
// UTF-8 both ways. Input that is not a terminal is read as the same byte
// stream.
#include "platform/seams.h"

struct terminal {
    consoleseam console;   // write, erase and clear; its keys are the bytes, decoded above
    bytesource bytes;      // standard input, as it comes
};

// Puts a terminal into raw mode (restored at shut-down) and gives its text
// output and its input bytes. From then on SIGTSTP, SIGTTIN and SIGTTOU are
// ignored, and raw mode comes back whenever the program has the terminal
// again after a SIGSTOP or a spell in the background.
terminal openterminal();

// A stop during programming would hold the pulse on for as long as it lasts:
// from here on SIGTSTP, SIGTTIN and SIGTTOU are ignored. The menu does so once
// the terminal is in raw mode, so that a program started in the background
// still stops until it has the terminal; the command line once its steps are
// answered.
void refusestops();

// Waits on the terminal until a byte can be read from standard input, the
// terminal is resized (SIGWINCH) or timeoutms have passed (negative: no
// limit). The byte is left for the next read.
enum class terminalwake { input, resized, timedout };
terminalwake waitterminal(int timeoutms);

struct termsize { int columns = 0; int lines = 0; };
termsize terminalsize(int fd);  // {0, 0} when fd is no terminal
