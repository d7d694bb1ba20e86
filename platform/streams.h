#pragma once
// The command line's standard streams, left in their normal mode: whether
// each is a terminal, text written out; and the controlling terminal, where
// a step is asked whatever the standard streams carry.
#include <string>
#include <string_view>

#include "platform/owned.h"

enum class stream { input, output, error };

bool isterminal(stream s);

// Writes all of text to standard output or error; false where the stream
// refuses it (a full disk, a closed pipe).
bool writeto(stream s, std::string_view text);

// The controlling terminal (/dev/tty), open for reading and writing; none
// where the process has no terminal.
ownedfd opencontrolling();

// Whether standard stream s is the terminal open as tty itself: then what is
// written to the one shows on the other.
bool isterminal(stream s, int tty);

// Writes all of text to the terminal open as tty; false where it refuses it.
bool writetty(int tty, std::string_view text);

// Writes the question on the terminal open as tty, discards what was typed
// before it was shown (keys typed ahead answer no question), then reads the
// next line without its line end; false at the end of input or where it
// cannot be read.
bool ask(int tty, std::string_view question, std::string& answer);
