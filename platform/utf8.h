#pragma once
// UTF-8 encoding and decoding of single characters.
#include <cstddef>
#include <string>
#include <string_view>

void appendutf8(std::string& out, char32_t c);

// Decodes the character at i and moves i past it; a malformed byte gives
// U+FFFD and moves one byte on.
char32_t nextutf8(std::string_view s, std::size_t& i);

// Number of bytes of the UTF-8 character that begins with byte b (1 for a stray
// continuation byte).
int utf8length(unsigned char b);
