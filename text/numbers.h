#pragma once
// Numbers as text: the digits that begin a text, in base 10 or 16, and a
// number written out in either. What is too large is each caller's rule: a
// typed value wraps to 16 bits, an option saturates, a base-addr is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct numeral {
    std::size_t length = 0;    // digits read; 0 when the text begins with none
    std::uint64_t value = 0;   // modulo 2^64, so that a narrower wrap stays exact
    bool huge = false;         // the number reached 2^64
};

// The digits of base at the start of text, hexadecimal ones in either case.
numeral parsenumeral(std::string_view text, unsigned base);

// v without leading zeros, but those that make it width digits at least;
// hexadecimal digits in capitals unless lower.
std::string numeraltext(std::uint64_t v, unsigned base, bool lower = false, std::size_t width = 0);
