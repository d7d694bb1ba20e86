// Numbers as text: what the command line, the typed values and the kernel's
// base-addr all read, and how the screens write them.
#include <gtest/gtest.h>

#include "text/numbers.h"

namespace {

// parsenumeral skips nothing and stops at the first character that is no digit in the base; the
// caller learns from length where the number ended.
TEST(parsenumeral, readsthedigitsthatbeginthetext)
{
    struct ncase {
        const char* name;
        const char* text;
        unsigned base;
        // 0 when no digit begins the text, which tells "no number" from a number that is 0.
        std::size_t length;
        std::uint64_t value;
        bool huge;
    };
    // Past 64 bits only huge tells the truth: 2^64 itself leaves the value 0. The 19 hexadecimal
    // digits lose their top three, 123, and keep the low sixteen, while length still counts all
    // 19.
    const ncase cases[] = {
        {"decimal up to the first other character", "53264\t54288\n", 10, 5, 53264, false},
        {"hexadecimal in either case", "dE10", 16, 4, 0xDE10, false},
        {"a letter is no decimal digit", "12ab", 10, 2, 12, false},
        {"past f is no hexadecimal digit", "fg", 16, 1, 15, false},
        {"no digit at the start", " 42", 10, 0, 0, false},
        {"nothing", "", 16, 0, 0, false},
        {"the largest value that fits", "18446744073709551615", 10, 20, UINT64_MAX, false},
        {"one more: huge, and kept modulo 2^64", "18446744073709551616", 10, 20, 0, true},
        {"huge stays huge", "123456789ABCDEF0123", 16, 19, 0x456789ABCDEF0123, true},
    };
    for (const auto& c : cases) {
        numeral n = parsenumeral(c.text, c.base);
        EXPECT_EQ(n.length, c.length) << c.name;
        EXPECT_EQ(n.value, c.value) << c.name;
        EXPECT_EQ(n.huge, c.huge) << c.name;
    }
}

// Zero still gives one digit. Letters are capitals unless the third argument is true.
TEST(numeraltext, writesnoleadingzeros)
{
    EXPECT_EQ(numeraltext(0, 10), "0");
    EXPECT_EQ(numeraltext(0, 16), "0");
    EXPECT_EQ(numeraltext(65535, 10), "65535");
    EXPECT_EQ(numeraltext(0xD010, 16), "D010");
    EXPECT_EQ(numeraltext(0xABC, 16, true), "abc");
    EXPECT_EQ(numeraltext(UINT64_MAX, 16), "FFFFFFFFFFFFFFFF");
}

// The width is a minimum: 0x12 at width 4 gains two zeros, while the five digits of 0x12345 stay
// whole.
TEST(numeraltext, padswithzerosuptoitswidthonly)
{
    EXPECT_EQ(numeraltext(0x5a, 16, true, 2), "5a");
    EXPECT_EQ(numeraltext(0x12, 16, true, 4), "0012");
    EXPECT_EQ(numeraltext(0xdc680c1d, 16, true, 8), "dc680c1d");
    EXPECT_EQ(numeraltext(0x12345, 16, true, 4), "12345");   // never cut
}

}  // namespace
