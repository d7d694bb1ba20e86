#pragma once
// What the user types: single keys, with or without their echo, and values
// read from a typed line that is echoed and edited as it is typed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/cptext.h"

// The next key's code; a key without a character gives 0, then its scan code.
std::uint8_t readkey();
// The same, its character echoed.
std::uint8_t readkeyecho();

// Reads one value from a typed line: "%d" into a signed 16-bit number, "%x"
// into an unsigned one (both kept modulo 2^16), "%c" into a character code.
// The target's type picks the reader; the format names it at the call. A line
// without an acceptable value leaves the target as it was.
void readvalue(cptext format, std::int16_t& target);
void readvalue(cptext format, std::uint16_t& target);
void readvalue(cptext format, std::uint8_t& target);

// "%s": the one word of a typed line, blanks around it, into target. A line
// of more than one word, or a word longer than capacity or than the line
// could show, is refused, never cut: false, and the target is left as it was.
[[nodiscard]] bool readvalue(cptext format, std::string& target, std::size_t capacity);

// The letters a to z of a key or a text in capitals.
void uppercase(std::string& text);
void uppercase(std::uint8_t& key);
