/*
 * Turns text into numbers and back, leaving overflow to be judged by the caller through a flag
 * beside the wrapped value.
 */
#include "text/numbers.h"

#include <charconv>
#include <iterator>
#include <limits>

numeral parsenumeral(std::string_view text, unsigned base)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    numeral n;
    for (char c : text) {
        unsigned d = c >= '0' && c <= '9' ? unsigned(c - '0')
                     : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                     : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                            : base;
        if (d >= base) break;
        // Tested before the multiplication, as a wrapped result would no longer show it. In base
        // 10, after 1844674407370955161 a 5 still fits, but a 6 lowers the limit to
        // 1844674407370955160 and sets huge, which then stays set.
        if (n.value > (most - d) / base) n.huge = true;
        n.value = n.value * base + d;
        ++n.length;
    }
    return n;
}

std::string numeraltext(std::uint64_t v, unsigned base, bool lower, std::size_t width)
{
    char digits[64];   // the most a 64-bit number takes, in base 2
    std::string s(digits, std::to_chars(std::begin(digits), std::end(digits), v, static_cast<int>(base)).ptr);
    // to_chars writes its letters in lower case.
    if (!lower) {
        for (char& c : s) c = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}
