/*
 * Converts byte by byte through the glyph table one way, and character by character through its
 * reverse lookup the other way.
 */
#include "console/cp437.h"

#include "text/utf8.h"

std::string toutf8(std::string_view cp437)
{
    std::string out;
    // Only an estimate: a frame character takes three bytes in UTF-8, and the string then grows.
    out.reserve(cp437.size() * 2);
    for (char ch : cp437) {
        auto code = static_cast<unsigned char>(ch);
        if (code == 10)
            out += '\n';
        else
            appendutf8(out, cp437glyph[code]);
    }
    return out;
}

std::string nametoutf8(std::string_view cp437)
{
    std::string out;
    for (char ch : cp437) {
        auto code = static_cast<unsigned char>(ch);
        appendutf8(out, code == 255 ? U'\u00A0' : cp437glyph[code]);
    }
    return out;
}

std::string fromutf8(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        int code = cp437code(nextutf8(utf8, i));
        // A character without a code comes back negative, so the first test catches it too.
        out += code < 32 || code == 127 ? '?' : static_cast<char>(code);
    }
    return out;
}
