#pragma once
// The command line's standard streams, left in their normal mode: whether
// each is a terminal, whole lines read from standard input, text written out.
#include <string>
#include <string_view>

enum class stream { input, output, error };

bool isterminal(stream s);

// The next line of standard input without its line end; false at the end of
// input or when it cannot be read (in the background, stops refused).
bool readline(std::string& line);

// Writes all of text to standard output or error; false where the stream
// refuses it (a full disk, a closed pipe).
bool writeto(stream s, std::string_view text);
