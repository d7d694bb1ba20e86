// The viewer's page: the start brought into the image, the address columns,
// the byte forms of each mode and the closing text.
#include <gtest/gtest.h>

#include <climits>

#include "state/appstate.h"
#include "tests/support/fixture.h"
#include "text/utf8.h"
#include "viewer/showpage.h"

namespace {

// Draws pages of memory images with showpage and compares the start it returns and the console's
// lines with expected text. Each case goes through render, which hands over both images as bare
// pointers with sizes and gives back the result with the lines written. The tests go from the
// page's bounds and address columns, through the four modes and the 256 ascii forms, to
// comparisons with a previous image shorter or longer than the current one. They share no changing
// state, since render makes its own fakes for a call.
const std::string hexheader = "             [ADRD]  ┌──────8 OCTETS [HEXADECIMAL]───────┐  [ADRF]";

// An image of exactly size bytes, each the low byte of its address, so that
// every byte names where it stands. Exact sizes let ASan see any overrun.
std::vector<std::uint8_t> image(std::uint32_t size)
{
    std::vector<std::uint8_t> v(size);
    for (std::uint32_t i = 0; i < size; ++i) v[i] = static_cast<std::uint8_t>(i);
    return v;
}

struct page {
    std::int32_t result;
    std::vector<std::string> lines;
};

page render(std::int32_t start, std::int16_t mode, const std::vector<std::uint8_t>& cur,
            const std::vector<std::uint8_t>& prev)
{
    fakes io;
    page p;
    // An empty prev goes in as a null pointer with size 0, not as whatever data() gives for an
    // empty vector, so a mode that reads it without need fails at once.
    p.result = showpage(start, mode, cur.data(), static_cast<std::uint32_t>(cur.size()),
                        prev.empty() ? nullptr : prev.data(), static_cast<std::uint32_t>(prev.size()));
    p.lines = io.console.lines();
    // Drawing a page neither clears the screen nor waits for a key. These checks run on every
    // render and do not stop it, so the caller still gets its page.
    EXPECT_EQ(io.console.clears, 0);
    EXPECT_EQ(io.console.keysread, 0);
    return p;
}

std::string joined(const std::vector<std::string>& cells, const char* separator)
{
    std::string s;
    // The separator goes in front of a cell once s holds something, so it stands between cells and
    // not at the ends. An empty first cell would lose its separator; the cells used here are three
    // characters wide.
    for (const auto& c : cells) s += (s.empty() ? "" : separator) + c;
    return s;
}

TEST(showpage, startsizesandaddresscolumns)
{
    struct pcase {
        const char* name;
        std::uint32_t cursize;
        std::int32_t start;
        // The start showpage returns: the one asked for, held between 0 and the size less 128, or
        // 0 for an image shorter than a page. For 200 bytes from 100 that is 200 - 128 = 72, or
        // 0x48.
        std::int32_t result;
        std::size_t count;   // lines, the header included
        std::vector<std::pair<int, std::string>> lines;   // index (-1: the last) and text
    };
    // A page is at most 16 lines of 8 bytes under its header, so 13 bytes give 3 lines and 128 or
    // more give 17. Addresses are upper-case hexadecimal padded to four places; the size after
    // "sur" is lower-case and stands on the last line alone. The INT32_MAX and INT32_MIN rows
    // catch arithmetic on the start before it is bounded, as INT32_MAX + 128 overflows.
    const pcase cases[] = {
        {"one byte", 1, 0, 0, 2, {{-1, "             [   0]  00  [   0] sur 1"}}},
        {"one byte, any start", 1, 500, 0, 2, {{-1, "             [   0]  00  [   0] sur 1"}}},
        {"13 bytes from 0", 13, 0, 0, 3,
         {{1, "             [   0]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [   7]"},
          {2, "             [   8]  08 - 09 - 0A - 0B - 0C  [   C] sur d"}}},
        {"13 bytes from 9", 13, 9, 0, 3, {{2, "             [   8]  08 - 09 - 0A - 0B - 0C  [   C] sur d"}}},
        {"13 bytes from -3", 13, -3, 0, 3, {{2, "             [   8]  08 - 09 - 0A - 0B - 0C  [   C] sur d"}}},
        {"13 bytes from 32767", 13, 32767, 0, 3,
         {{1, "             [   0]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [   7]"}}},
        {"exactly 128 from 50", 128, 50, 0, 17,
         {{1, "             [   0]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [   7]"},
          {-1, "             [  78]  78 - 79 - 7A - 7B - 7C - 7D - 7E - 7F  [  7F] sur 80"}}},
        {"129 bytes from 1", 129, 1, 1, 17,
         {{-1, "             [  79]  79 - 7A - 7B - 7C - 7D - 7E - 7F - 80  [  80] sur 81"}}},
        {"129 bytes from 2", 129, 2, 1, 17, {}},
        {"200 from 100", 200, 100, 72, 17,
         {{1, "             [  48]  48 - 49 - 4A - 4B - 4C - 4D - 4E - 4F  [  4F]"},
          {2, "             [  50]  50 - 51 - 52 - 53 - 54 - 55 - 56 - 57  [  57]"},
          {-1, "             [  C0]  C0 - C1 - C2 - C3 - C4 - C5 - C6 - C7  [  C7] sur c8"}}},
        {"32768 from 32768", 32768, 32768, 32640, 17,
         {{1, "             [7F80]  80 - 81 - 82 - 83 - 84 - 85 - 86 - 87  [7F87]"},
          {-1, "             [7FF8]  F8 - F9 - FA - FB - FC - FD - FE - FF  [7FFF] sur 8000"}}},
        {"32768 from the last page start", 32768, 32640, 32640, 17, {}},
        {"32768 from the largest start", 32768, INT32_MAX, 32640, 17, {}},
        {"one line up from the first page", 32768, -8, 0, 17,
         {{1, "             [   0]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [   7]"}}},
        {"the most negative start", 32768, INT32_MIN, 0, 17, {}},
        {"start 5", 32768, 5, 5, 17,
         {{1, "             [   5]  05 - 06 - 07 - 08 - 09 - 0A - 0B - 0C  [   C]"},
          {2, "             [   D]  0D - 0E - 0F - 10 - 11 - 12 - 13 - 14  [  14]"},
          {-1, "             [  7D]  7D - 7E - 7F - 80 - 81 - 82 - 83 - 84  [  84] sur 8000"}}},
        {"F to 10", 32768, 8, 8, 17,
         {{1, "             [   8]  08 - 09 - 0A - 0B - 0C - 0D - 0E - 0F  [   F]"},
          {2, "             [  10]  10 - 11 - 12 - 13 - 14 - 15 - 16 - 17  [  17]"}}},
        {"FF to 100", 32768, 0xF8, 0xF8, 17,
         {{1, "             [  F8]  F8 - F9 - FA - FB - FC - FD - FE - FF  [  FF]"},
          {2, "             [ 100]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [ 107]"}}},
        {"FFF to 1000", 32768, 0xFF8, 0xFF8, 17,
         {{1, "             [ FF8]  F8 - F9 - FA - FB - FC - FD - FE - FF  [ FFF]"},
          {2, "             [1000]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [1007]"}}},
    };
    for (const pcase& c : cases) {
        SCOPED_TRACE(c.name);
        page p = render(c.start, modehex, image(c.cursize), {});
        EXPECT_EQ(p.result, c.result);
        // Fatal, because the lines are indexed below and a short page would be read past its end.
        ASSERT_EQ(p.lines.size(), c.count);
        EXPECT_EQ(p.lines[0], hexheader);
        // An index of -1 becomes the last line. The width check that follows skips the header and
        // that last line, which carries the size and may hold fewer than 8 bytes. A full line is
        // 13 blanks, 6 cells of address, 2 blanks, 8 * 2 + 7 * 3 = 37 cells of bytes, 2 blanks and
        // 6 cells of address: 66.
        for (const auto& [at, text] : c.lines)
            EXPECT_EQ(p.lines[at < 0 ? p.lines.size() - 1 : static_cast<std::size_t>(at)], text);
        // Every full line between has the same layout.
        for (std::size_t i = 1; i + 1 < p.lines.size(); ++i) EXPECT_EQ(fakeconsole::cells(p.lines[i]), 66u) << i;
    }
}

TEST(showpage, eachmodehasitsheaderbyteformsandcolumns)
{
    // One byte of each width class: below 10, two and three decimal digits,
    // a letter, a code shown as a number, 255.
    const std::vector<std::uint8_t> cur = {0x05, 0x2A, 0xC8, 0x41, 0x0A, 0xFF, 0x10, 0x09};
    // Two bytes shorter than cur and different at index 1, so one comparison line shows the three
    // marks: a dot where the bytes agree, ERR for 2A against 2B, and X at indexes 6 and 7, where
    // there is no previous byte.
    const std::vector<std::uint8_t> prev = {0x05, 0x2B, 0xC8, 0x41, 0x0A, 0xFF};
    struct mcase {
        const char* name;
        std::int16_t mode;
        std::string header;
        std::string line;
    };
    // Hexadecimal and ascii cells are 2 wide, decimal and comparison cells 3. The wider modes
    // start 4 columns further left, at 9 blanks instead of 13, which makes room for the 8 extra
    // cells.
    const mcase cases[] = {
        {"hexadecimal", modehex, hexheader,
         "             [   0]  05 - 2A - C8 - 41 - 0A - FF - 10 - 09  [   7] sur 8"},
        {"decimal", modedec, "         [ADRD]  ┌────────────8 OCTETS [DECIMAL]─────────────┐  [ADRF]",
         "         [   0]    5 -  42 - 200 -  65 -  10 - 255 -  16 -   9  [   7] sur 8"},
        {"ascii", modeascii, "             [ADRD]  ┌─────────8 OCTETS [ASCII]──────────┐  [ADRF]",
         "             [   0]   ♣ -  * -  ╚ -  A - 10 -    -  ► - 09  [   7] sur 8"},
        {"comparison", modecompare, "         [ADRD]  ┌─8 OCTETS  [COMPARAISON COURANT/PRECEDANT]─┐  [ADRF]",
         "         [   0]   ·  - ERR -  ·  -  ·  -  ·  -  ·  -  X  -  X   [   7] sur 8"},
    };
    for (const mcase& c : cases) {
        SCOPED_TRACE(c.name);
        page p = render(0, c.mode, cur, c.mode == modecompare ? prev : std::vector<std::uint8_t>{});
        ASSERT_EQ(p.lines.size(), 2u);
        EXPECT_EQ(p.lines[0], c.header);
        EXPECT_EQ(p.lines[1], c.line);
        // The header's corners stand over the first and last cell of the bytes,
        // its brackets over the address columns.
        std::u32string head, body;
        // Decoded to code points, with nextutf8 moving i on, so that a position found is a screen
        // column. In UTF-8 a box-drawing character takes three bytes, and byte offsets in the
        // header and the line would not agree.
        for (std::size_t i = 0; i < c.header.size();) head += nextutf8(c.header, i);
        for (std::size_t i = 0; i < c.line.size();) body += nextutf8(c.line, i);
        // The first and last column of the bytes, taken from the line itself. In hexadecimal the
        // bracket closes at column 18, so open is 18 + 3 = 21; the 37 cells end at 57, and the two
        // blanks before the next bracket start at 58, which gives close = 57.
        const std::size_t open = body.find(U"]  ") + 3, close = body.find(U"  [", open) - 1;
        EXPECT_EQ(head.find(U'┌'), open);
        EXPECT_EQ(head.find(U'┐'), close);
        EXPECT_EQ(head.find(U'['), body.find(U'['));
        EXPECT_EQ(head.rfind(U'['), body.rfind(U'['));
        // The header is as long as the line without its size, so " sur" begins just past the
        // header's right end.
        EXPECT_EQ(head.size(), body.find(U" sur"));
    }
}

TEST(showpage, asciishowseverycodeasanumberoroneblankanditsglyph)
{
    // The codes written as two decimal digits in place of a glyph. Other control codes keep their
    // glyph: 11 is not in this map and is drawn as ♂.
    const std::map<int, std::string> numbers = {{7, "07"},  {8, "08"},  {9, "09"}, {10, "10"},
                                                {13, "13"}, {26, "26"}, {27, "27"}};
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        page p = render(0, modeascii, {static_cast<std::uint8_t>(v)}, {});
        ASSERT_EQ(p.lines.size(), 2u);
        std::string form;
        if (numbers.count(v) != 0) {
            form = numbers.at(v);
        } else {
            form = " ";
            // The expected glyph comes from the same cp437glyph table for all the other codes, so
            // this loop checks the layout and the choice of form; the literal lines at the end pin
            // a few glyphs down.
            appendutf8(form, cp437glyph[static_cast<std::size_t>(v)]);
        }
        EXPECT_EQ(p.lines[1], "             [   0]  " + form + "  [   0] sur 1");
        // The bytes are taken as unsigned char, since the parts of a UTF-8 glyph are 0x80 and
        // above and would be negative where char is signed, failing the test without cause.
        for (unsigned char ch : p.lines[1]) EXPECT_GE(ch, 0x20) << "a control byte reached the terminal";
    }
    // A few as a user reads them.
    EXPECT_EQ(render(0, modeascii, {0x41}, {}).lines[1], "             [   0]   A  [   0] sur 1");
    EXPECT_EQ(render(0, modeascii, {11}, {}).lines[1], "             [   0]   ♂  [   0] sur 1");
    // Code 0 is drawn as a blank, so its cell is two blanks between the usual pairs.
    EXPECT_EQ(render(0, modeascii, {0}, {}).lines[1], "             [   0]      [   0] sur 1");
    EXPECT_EQ(render(0, modeascii, {250}, {}).lines[1], "             [   0]   ·  [   0] sur 1");
}

TEST(showpage, comparisonwithashorterpreviousimage)
{
    auto cur = image(8192);
    auto prev = image(4096);   // exactly prevsize: any read beyond it is an overrun
    // The image held 0xFA here. The page starts at 0xFF8, so the change falls in the third cell of
    // the first line.
    prev[0xFFA] = 0;
    page p = render(0xFF8, modecompare, cur, prev);
    EXPECT_EQ(p.result, 0xFF8);
    ASSERT_EQ(p.lines.size(), 17u);
    EXPECT_EQ(p.lines[1], "         [ FF8]  " + joined({" · ", " · ", "ERR", " · ", " · ", " · ", " · ", " · "}, " - ") +
                              "  [ FFF]");
    // The previous image ends at 0xFFF, the last byte of the first line, so the 15 lines from
    // 0x1000 on are marked X throughout. The last starts at 0xFF8 + 15 * 8 = 0x1070.
    const std::string marks = joined(std::vector<std::string>(8, " X "), " - ");
    EXPECT_EQ(p.lines[2], "         [1000]  " + marks + "  [1007]");
    EXPECT_EQ(p.lines[16], "         [1070]  " + marks + "  [1077] sur 2000");
    for (std::size_t i = 1; i < 16; ++i) EXPECT_EQ(fakeconsole::cells(p.lines[i]), 70u) << i;
}

TEST(showpage, comparisonwithalongerpreviousimage)
{
    auto cur = image(1000);
    auto prev = image(8192);
    // The image held 0xE7, the low byte of 999. This is the last address of the current image and
    // so the last cell of the page.
    prev[999] = 1;
    page p = render(5000, modecompare, cur, prev);
    // 5000 is past the end and is brought back to 1000 - 128 = 872, or 0x368. The current image
    // alone sets the bounds, whatever the previous one's length.
    EXPECT_EQ(p.result, 0x368);
    ASSERT_EQ(p.lines.size(), 17u);
    EXPECT_EQ(p.lines[1], "         [ 368]  " + joined(std::vector<std::string>(8, " · "), " - ") + "  [ 36F]");
    EXPECT_EQ(p.lines[16], "         [ 3E0]  " + joined({" · ", " · ", " · ", " · ", " · ", " · ", " · ", "ERR"}, " - ") +
                               "  [ 3E7] sur 3e8");
    // X stands for a byte missing from the previous image. Here the previous image is the longer
    // one, so the mark must not appear.
    for (const auto& l : p.lines) EXPECT_EQ(l.find(" X "), std::string::npos) << l;
}

TEST(showpage, onlythecomparisonreadsthepreviousimage)
{
    // A null previous image: any read of it in the other modes would crash.
    for (std::int16_t mode : {modehex, modedec, modeascii}) {
        // 300 bytes fill a page, so the whole drawing loop runs with the null pointer.
        page p = render(0, mode, image(300), {});
        EXPECT_EQ(p.lines.size(), 17u) << mode;
    }
}

}  // namespace
