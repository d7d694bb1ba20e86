#include "text/numbers.h"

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
        if (n.value > (most - d) / base) n.huge = true;
        n.value = n.value * base + d;
        ++n.length;
    }
    return n;
}

std::string numeraltext(std::uint64_t v, unsigned base, bool lower, std::size_t width)
{
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v % base]);
        v /= base;
    } while (v != 0);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}
