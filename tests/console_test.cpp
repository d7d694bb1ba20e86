// The console: formatted writes, typed values, keys, and the CP437 rendering.
#include <gtest/gtest.h>

#include "console/boxes.h"
#include "console/cp437.h"
#include "console/keyreads.h"
#include "tests/support/fixture.h"

namespace {

struct writecase {
    const char* name;
    // Kept as a function so that the write happens inside the loop, once that row's fakes are in
    // place to receive it.
    std::function<void()> write;
    const char* shown;
};

// Numbers are cut to 16 bits before they are shown: 32768 is 8000 in hex, which reads as -32768
// with %d and as 32768 with %u, and 18000 in hex loses its top digit and shows 8000.
TEST(writetext, conversionskeeptheir16bitmeaning)
{
    const writecase cases[] = {
        {"negative decimal", [] { writetext("%d"_cp, -126); }, "-126"},
        {"decimal of a signed byte", [] { writetext("%d"_cp, static_cast<std::int8_t>(130)); }, "-126"},
        {"decimal beyond 16 bits wraps", [] { writetext("%d"_cp, 32768); }, "-32768"},
        {"unsigned", [] { writetext("%u"_cp, 32768); }, "32768"},
        {"hex lower case, no leading zeros", [] { writetext("%x"_cp, 0x00c8); }, "c8"},
        {"hex upper case, no leading zeros", [] { writetext("%X"_cp, 0x0FF8); }, "FF8"},
        {"hex of zero", [] { writetext("%X"_cp, 0); }, "0"},
        {"hex of 16 bits only", [] { writetext("%X"_cp, 0x18000); }, "8000"},
        {"character of a CP437 code", [] { writetext("%c"_cp, 16); }, "►"},
        {"middle dot", [] { writetext("%c"_cp, 250); }, "·"},
        {"code 0 and 255 as blanks", [] { writetext("%c%c"_cp, 0, 255); }, "  "},
        {"text unchanged", [] { writetext("<%s>"_cp, "é ║"_cp); }, "<é ║>"},
        {"pieces around values", [] { writetext("octet &h%X sur &h%X\n"_cp, 0x100, 0x1000); },
         "octet &h100 sur &h1000\n"},
        {"a lone percent stays", [] { writetext("100% %"_cp); }, "100% %"},
    };
    for (const auto& c : cases) {
        fakes io;
        c.write();
        EXPECT_EQ(io.console.transcript, c.shown) << c.name;
    }
}

TEST(writetext, everycodeshowsaglyphandonlyalineendisacontrol)
{
    fakes io;
    std::string all;
    // All 256 codes go out in one string, zero included, so the text can't be handled as one that
    // ends at its first zero.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    puttext(all);
    const std::string& out = io.console.transcript;
    EXPECT_EQ(fakeconsole::cells(out), 256u);
    for (char ch : out) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would fail the
        // test against 0x20; the cast prevents that.
        auto b = static_cast<unsigned char>(ch);
        EXPECT_TRUE(b >= 0x20 || b == '\n') << "control byte " << int(b);
        EXPECT_NE(b, 0x7F);
    }
    // Code 10 is the one that stays a control; carriage return, tab and the rest have to come out
    // as glyphs.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST(cp437, literalsbecomeonebyteacell)
{
    // Being constexpr, the literal is converted while compiling, so a character without a code
    // can't get as far as a run.
    constexpr cptext t = "é═►·«°"_cp;
    ASSERT_EQ(t.s.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(t.s[0]), 130);
    EXPECT_EQ(static_cast<unsigned char>(t.s[1]), 205);
    EXPECT_EQ(static_cast<unsigned char>(t.s[2]), 16);
    EXPECT_EQ(static_cast<unsigned char>(t.s[3]), 250);
    EXPECT_EQ(static_cast<unsigned char>(t.s[4]), 174);
    EXPECT_EQ(static_cast<unsigned char>(t.s[5]), 248);
}

TEST(cp437, everycoderoundtripsthroughitsglyph)
{
    // 0 and 255 are left out: both are shown as blanks, and a blank leads back to 32.
    for (int c = 1; c < 255; ++c) {
        EXPECT_EQ(cp437code(cp437glyph[static_cast<std::size_t>(c)]), c == 32 ? 32 : c) << c;
    }
}

// Names change alphabet in two directions with different rules. Towards the screen, a character
// without a code and a control character each become a question mark, so a file name can't move
// the cursor or send an escape sequence.
TEST(cp437, namesconvertattheedges)
{
    struct ncase {
        const char* name;
        std::string from;
        std::string to;
    };
    // Names read from the file system, to show them.
    const ncase shown[] = {
        {"plain path", "/home/ana/roms", "/home/ana/roms"},
        {"accents, and a character without a code", "été€", "\x82t\x82?"},
        {"a line feed would end the screen line", "a\nb", "a?b"},
        {"an escape would reach the terminal raw", "a\x1b[2Jb", "a?[2Jb"},
    };
    for (const auto& c : shown) EXPECT_EQ(fromutf8(c.from), c.to) << c.name;
    // Typed names, for the file system: 255 is the no-break space it stands
    // for, where the screen shows a blank.
    EXPECT_EQ(nametoutf8("r\x82\xff.bin"), "ré\u00A0.bin");
    // The same byte gave a no-break space one line above: a file name must keep the exact
    // character to be found again, while the screen needs just a blank.
    EXPECT_EQ(toutf8("\xff"), " ");
}

struct readcase {
    const char* name;
    std::string typed;   // lines end with \r
    const char* format;
    // 7 in each row, a value no row expects from its typing, so that a target left alone can be
    // told from one that was set.
    int before;
    int after;
};

TEST(readvalue, numbers)
{
    // Numbers keep their low 16 bits: 70000 - 65536 is 4464, and 12345 in hex becomes 2345. In the
    // long row 79 zeros fill the line and the 5 is dropped, which gives 0; had it been taken, the
    // value would be 5.
    const readcase cases[] = {
        {"two blanks then 42abc", "  42abc\r", "%d", 7, 42},
        {"negative decimal", "-5\r", "%d", 7, -5},
        {"plus sign", "+12\r", "%d", 7, 12},
        {"empty lines are skipped", "\r   \r17\r", "%d", 7, 17},
        {"letters leave the target", "zz\r", "%d", 7, 7},
        {"a sign alone leaves the target", "-\r", "%d", 7, 7},
        {"decimal beyond 16 bits keeps 16 bits", "70000\r", "%d", 7, 70000 - 65536},
        {"hex either case", "fF\r", "%x", 7, 255},
        {"hex after blank lines", "\r\r 7fff\r", "%x", 7, 0x7FFF},
        {"hex zz leaves the target", "zz\r", "%x", 7, 7},
        {"hex beyond 16 bits keeps 16 bits", "12345\r", "%x", 7, 0x2345},
        {"backspace removes a digit", "19\b2\r", "%d", 7, 12},
        {"digits past the last column are dropped, the number kept", std::string(79, '0') + "5\r", "%d", 7, 0},
        {"a second word is not read", "12 34\r", "%d", 7, 12},
        {"hex: a second word is not read", "a b\r", "%x", 7, 0xA},
    };
    for (const auto& c : cases) {
        fakes io;
        io.console.type(c.typed);
        // Made into a std::string because == between two char pointers would compare addresses,
        // not text.
        if (std::string(c.format) == "%d") {
            auto v = static_cast<std::int16_t>(c.before);
            readvalue("%d"_cp, v);
            EXPECT_EQ(v, c.after) << c.name;
        } else {
            auto v = static_cast<std::uint16_t>(c.before);
            readvalue("%x"_cp, v);
            EXPECT_EQ(v, c.after) << c.name;
        }
        // The read must use up the whole line, the part after the number too, or the leftovers
        // would answer the next question.
        EXPECT_TRUE(io.console.keys.empty()) << c.name;
    }
}

// The "abc" after 42 belongs to the first line and goes with it; the word read next comes from the
// second line.
TEST(readvalue, theresofalinedoesnotreachthenextread)
{
    fakes io;
    io.console.type("  42abc\rxyz\r");
    std::int16_t a = 0;
    readvalue("%d"_cp, a);
    std::string w;
    EXPECT_TRUE(readvalue("%s"_cp, w, 49));
    EXPECT_EQ(a, 42);
    EXPECT_EQ(w, "xyz");
}

TEST(readvalue, characters)
{
    struct ccase {
        const char* name;
        const char* typed;
        int code;
    };
    // A character read differs from the others in two ways: an empty line is an answer, code 10,
    // instead of being skipped, and a leading blank is the character itself.
    const ccase cases[] = {
        {"empty line gives the line end", "\r", 10},
        {"first character", "cde\r", 'c'},
        {"blanks are not skipped", " c\r", ' '},
        {"accented letter", "é\r", 130},
    };
    for (const auto& c : cases) {
        fakes io;
        io.console.type(c.typed);
        std::uint8_t v = 0;
        readvalue("%c"_cp, v);
        EXPECT_EQ(v, c.code) << c.name;
    }
}

TEST(readvalue, words)
{
    struct scase {
        const char* name;
        std::string typed;
        // The longest word accepted, in characters: with 4, "abcd" fits and "abcde" is refused.
        std::size_t capacity;
        bool fits;
        std::string word;   // the target afterwards
    };
    // The length must match the line's limit of 79, as the rows built on it test what happens
    // right at the edge and one step beyond.
    const std::string full(79, 'a');   // a line from the first column holds 79 characters
    // A refused word leaves "old" in the target, so a cut name is never used. Characters past the
    // line's end aren't shown but still count against the word. A backspace then works on what is
    // visible: after 79 letters and "bc" it removes the last letter shown, and 78 remain.
    const scase cases[] = {
        {"one word, blanks around it", "  roms/a.bin  \r", 49, true, "roms/a.bin"},
        {"a second word: refused, never cut", "  roms/a.bin rest\r", 49, false, "old"},
        {"empty lines skipped", "\r  \rname\r", 49, true, "name"},
        {"exactly the capacity", "abcd\r", 4, true, "abcd"},
        {"one more: refused, never cut", "abcde\r", 4, false, "old"},
        {"a longer first word refused, however short the next", "abcdefghij x\r", 4, false, "old"},
        {"accents kept as CP437", "été\r", 49, true, "\x82t\x82"},
        {"glyphs of Enter, Backspace and Escape are no keys", "ab♪cd◘←.bin\r", 49, true, "abcd.bin"},
        {"a word that fills the line", full + "\r", 200, true, full},
        {"a word that runs past the line's end", full + "bc\r", 200, false, "old"},
        {"a second word past the line's end", "ab" + std::string(77, ' ') + "dd\r", 200, false, "old"},
        {"blanks past the line's end are no word", "ab" + std::string(77, ' ') + "  \r", 200, true, "ab"},
        {"a word that fills the line, then a blank past it", full + " \r", 200, true, full},
        {"a backspace after the end edits the line as shown", full + "bc\b\r", 200, true, std::string(78, 'a')},
    };
    for (const auto& c : cases) {
        fakes io;
        io.console.type(c.typed);
        // Set anew for each row, to show whether a refusal leaves the target untouched.
        std::string v = "old";
        EXPECT_EQ(readvalue("%s"_cp, v, c.capacity), c.fits) << c.name;
        EXPECT_EQ(v, c.word) << c.name;
        EXPECT_TRUE(io.console.keys.empty()) << c.name;
    }
}

TEST(readvalue, echoesthelineandstopsatthelastcolumn)
{
    fakes io;
    writetext("    ══►"_cp);
    io.console.type(std::string(100, 'a') + "\r");
    std::string v;
    EXPECT_FALSE(readvalue("%s"_cp, v, 200)) << "the word goes on past what the line shows";
    auto lines = io.console.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The prompt takes 7 columns, 4 blanks and 3 glyphs, so 72 of the 79 are left for the echo.
    // The word is refused although its 100 letters are within the capacity of 200.
    EXPECT_EQ(lines[0], "    ══►" + std::string(72, 'a'));
    EXPECT_EQ(cursorcolumn(), 0);
}

TEST(readvalue, keyswithoutacharactertypenothing)
{
    fakes io;
    // 72 is also the code of the letter H. The scan code must be swallowed with its zero, or an H
    // would come before the 5 and spoil the number.
    io.console.scan(72).type("5\r");
    std::int16_t v = 0;
    readvalue("%d"_cp, v);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(io.console.transcript, "5\n");
}

TEST(keys, akeywithoutacharactergiveszerothenitsscancode)
{
    fakes io;
    io.console.scan(59).type("a");
    EXPECT_EQ(readkey(), 0);
    EXPECT_EQ(readkeyecho(), 59);
    EXPECT_EQ(readkey(), 'a');
    // Three calls but two keys: the zero and the scan code come from the same key, so the second
    // call takes nothing from the console.
    EXPECT_EQ(io.console.keysread, 2);
}

TEST(keys, echoshowsthecharacterbutnotcontrolkeys)
{
    fakes io;
    io.console.type("é\r\x1b").scan(72);
    EXPECT_EQ(readkeyecho(), 130);
    EXPECT_EQ(readkeyecho(), 13);
    EXPECT_EQ(readkeyecho(), 27);
    EXPECT_EQ(readkeyecho(), 0);
    // The codes are returned for all four keys, but the screen gets the letter alone; Enter moves
    // no line and the scan code's zero leaves no blank.
    EXPECT_EQ(io.console.transcript, "é");
}

TEST(keys, charactersoutsidecp437areignored)
{
    fakes io;
    io.console.type("€x");
    // The unknown character gives no code of its own, not even zero; the same call goes on to the
    // next key.
    EXPECT_EQ(readkey(), 'x');
}

// Pasted or typed as UTF-8, the glyph the screen shows for a control code is
// no control key (and no key at all); the control byte itself is.
TEST(keys, theglyphofacontrolcodeisnokey)
{
    for (int c = 1; c < 128; ++c) {
        // Leaves 1 to 31 and 127, the codes that are controls to a terminal but have a glyph on
        // this screen.
        if (c >= 32 && c < 127) continue;
        fakes io;
        keyevent glyph;
        glyph.ch = cp437glyph[static_cast<std::size_t>(c)];
        keyevent control;
        control.ch = static_cast<char32_t>(c);
        // The glyph comes first, so if it were taken for the control the code would still be
        // right; the count of 2 keys read shows that it was passed over.
        io.console.keys = {glyph, control};
        EXPECT_EQ(readkey(), c) << c;
        EXPECT_EQ(io.console.keysread, 2) << c;
    }
}

TEST(uppercase, onlyasciiletters)
{
    // The literal is split because a hex escape takes as many hex digits as follow it: \x82 joined
    // to "AZ09" would swallow the A.
    std::string t = "abz \x82" "AZ09";
    uppercase(t);
    EXPECT_EQ(t, "ABZ \x82" "AZ09");
    t = "c:\\x";
    uppercase(t);
    EXPECT_EQ(t, "C:\\X");
    std::uint8_t k = 't';
    uppercase(k);
    EXPECT_EQ(k, 'T');
    // The code of é, which has a capital of its own in this code page but must stay as it is.
    k = 130;
    uppercase(k);
    EXPECT_EQ(k, 130);
}

TEST(yesno, onlythetestedletter)
{
    // The counter is an int, as an 8-bit one would wrap from 255 to 0 and never end the loop.
    // Trying all codes shows that no other key passes for a yes or a no.
    for (int k = 0; k < 256; ++k) {
        auto key = static_cast<std::uint8_t>(k);
        EXPECT_EQ(isyes(key), k == 'O' || k == 'o') << k;
        EXPECT_EQ(isletter(key, 'N'), k == 'N' || k == 'n') << k;
    }
}

}  // namespace
