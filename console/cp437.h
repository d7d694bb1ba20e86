#pragma once
// Conversions between code page 437, the one character set of the screen,
// the keys, typed names and the image bytes, and the UTF-8 of the terminal and
// the file system.
#include <string>
#include <string_view>

#include "console/glyphs.h"

// CP437 text to UTF-8, for the terminal and the file system: every code
// becomes its glyph, except code 10, the line end.
std::string toutf8(std::string_view cp437);

// Typed CP437 names to UTF-8, for the file system: as toutf8, except that
// code 255 is the no-break space it stands for, not a blank.
std::string nametoutf8(std::string_view cp437);

// UTF-8 to CP437, for names read from the file system and shown: "?" where a
// character has no code, and for the control characters a name may hold,
// which the screen would act on (a line feed ends the line).
std::string fromutf8(std::string_view utf8);
