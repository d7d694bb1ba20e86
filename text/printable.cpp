#include "text/printable.h"

#include "text/utf8.h"

namespace {

constexpr char hexdigits[] = "0123456789abcdef";

void escapebyte(std::string& out, unsigned char b)
{
    constexpr std::string_view named = "abtnvfr";   // 7 to 13
    if (b >= 7 && b <= 13) {
        out += '\\';
        out += named[b - 7];
    } else if (b == 0x1B) {
        out += "\\e";
    } else {
        out += "\\x";
        out += hexdigits[b >> 4];
        out += hexdigits[b & 15];
    }
}

}  // namespace

std::string printable(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        char32_t c = nextutf8(s, i);
        // A C1 control is one on a terminal that reads 8-bit controls even as
        // UTF-8 (U+009B is CSI); a stray byte is one where it reads bytes.
        bool malformed = c == 0xFFFD && s.substr(at, i - at) != "\xEF\xBF\xBD";
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || malformed) {
            for (std::size_t k = at; k < i; ++k) escapebyte(out, static_cast<unsigned char>(s[k]));
        } else {
            out.append(s.substr(at, i - at));
        }
    }
    return out;
}
