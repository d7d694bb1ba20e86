#pragma once
// UTF-8 encoding and decoding of single characters; the decoder also runs at
// compile time, for the screen text literals.
#include <cstddef>
#include <string>
#include <string_view>

void appendutf8(std::string& out, char32_t c);

// Number of bytes of the UTF-8 character that begins with byte b (1 for a stray
// continuation byte).
constexpr int utf8length(unsigned char b)
{
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

// Decodes the character at i and moves i past it; a malformed byte or
// sequence gives U+FFFD and moves one byte on.
constexpr char32_t nextutf8(std::string_view s, std::size_t& i)
{
    auto b = static_cast<unsigned char>(s[i]);
    int n = utf8length(b);
    if (b < 0x80) {
        ++i;
        return b;
    }
    if (n == 1 || i + static_cast<std::size_t>(n) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    // An overlong form would let a control byte through as a character
    // (C0 8D for a carriage return); surrogates and values past U+10FFFF are
    // no characters.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(n);
    return c;
}
