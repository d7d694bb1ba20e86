// Text from outside as a message echoes it: nothing in it may reach the
// terminal as a control.
#include <gtest/gtest.h>

#include <string>

#include "text/printable.h"

namespace {

// Runs printable over a table of texts and compares the results byte for byte: controls and bytes
// that do not form valid UTF-8 must come out as visible escapes, and other text unchanged.
TEST(printable, controlsareescaped)
{
    struct pcase {
        const char* name;
        std::string text;
        std::string shown;
    };
    // The text that begins with \0 needs its explicit length, or it would end there. Literals are
    // split after \x9b because a hexadecimal escape would otherwise take in the digits 31 as well.
    const pcase cases[] = {
        {"plain text stays", "--port=0xD010", "--port=0xD010"},
        {"a window title and a colour", "--\x1b]0;PWNED\x07\x1b[31mred", "--\\e]0;PWNED\\a\\e[31mred"},
        {"the named ones", std::string("\a\b\t\n\v\f\r", 7), "\\a\\b\\t\\n\\v\\f\\r"},
        {"other C0 controls and DEL in hexadecimal", std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
        {"a C1 control as UTF-8: CSI", "a\xc2\x9b" "31m", "a\\xc2\\x9b31m"},
        {"a stray byte that an 8-bit terminal reads as CSI", "a\x9b" "31m", "a\\x9b31m"},
        {"a sequence cut short", "\xc3", "\\xc3"},
        {"an overlong carriage return", "\xc0\x8d", "\\xc0\\x8d"},
        {"UTF-8 characters stay", "répertoire ☺ U+00A0:\xc2\xa0", "répertoire ☺ U+00A0:\xc2\xa0"},
        {"a replacement character that came as one stays", "\xef\xbf\xbd", "\xef\xbf\xbd"},
        {"a backslash stays", "C:\\roms", "C:\\roms"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.name;
}

}  // namespace
