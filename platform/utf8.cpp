/*
 * Turns single characters into UTF-8 bytes and back. Decoding goes by the length the first byte
 * announces, and a malformed character costs one byte only, so reading picks up again at the next
 * one.
 */
#include "platform/utf8.h"

void appendutf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int utf8length(unsigned char b)
{
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

// The caller keeps i below s.size(), as s[i] is read unchecked.
char32_t nextutf8(std::string_view s, std::size_t& i)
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
    // The shift leaves the first byte's payload bits: for n = 3, 0x7F >> 3 is 0x0F, so E2 gives 2.
    char32_t c = b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += static_cast<std::size_t>(n);
    return c;
}
