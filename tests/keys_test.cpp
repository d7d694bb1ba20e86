// The key decoder: terminal bytes into keys.
#include <gtest/gtest.h>

#include <deque>

#include "console/keydecoder.h"

namespace {

// Bytes that come together, a gap of virtual time after the ones before.
struct burst {
    int gapms;
    std::string bytes;
};

constexpr int forever = 1 << 30;

// Within a burst the bytes come at once; a wait shorter than the gap before
// the next burst times out (and that much of the gap passes); after the last
// burst the input ends.
std::vector<keyevent> decode(std::vector<burst> bursts)
{
    std::deque<burst> left(bursts.begin(), bursts.end());
    keydecoder d([&left](int timeoutms) -> int {
        while (!left.empty() && left.front().bytes.empty()) left.pop_front();
        if (left.empty()) return endofinput;
        burst& b = left.front();
        if (b.gapms > 0) {
            if (timeoutms >= 0 && timeoutms < b.gapms) {
                b.gapms -= timeoutms;
                return timedout;
            }
            b.gapms = 0;
        }
        auto c = static_cast<unsigned char>(b.bytes[0]);
        b.bytes.erase(0, 1);
        return c;
    });
    std::vector<keyevent> keys;
    keyevent k;
    while (d.next(k)) keys.push_back(k);
    return keys;
}

// Chunks with a gap between them that no wait outlasts.
std::vector<keyevent> decode(std::vector<std::string> chunks)
{
    std::vector<burst> bursts;
    for (auto& c : chunks) bursts.push_back({bursts.empty() ? 0 : forever, std::move(c)});
    return decode(bursts);
}

std::string show(const std::vector<keyevent>& keys)
{
    std::string s;
    for (const auto& k : keys) {
        if (!s.empty()) s += ' ';
        s += k.scan != 0 ? 's' : 'c';
        s += std::to_string(k.scan != 0 ? k.scan : static_cast<unsigned>(k.ch));
    }
    return s;
}

TEST(keydecoder, sequencesandcharacters)
{
    struct kcase {
        const char* name;
        std::vector<std::string> chunks;
        const char* keys;
    };
    const kcase cases[] = {
        {"plain letters", {"aZ5"}, "c97 c90 c53"},
        {"utf-8 e acute", {"\xC3\xA9"}, "c233"},
        {"enter as CR, LF or CR LF", {"\r", "a\n", "\r\n"}, "c13 c97 c13 c13"},
        {"backspace as DEL or BS", {"\x7F\x08"}, "c8 c8"},
        {"tab", {"\t"}, "c9"},
        {"a lone escape", {"\x1b", "x"}, "c27 c120"},
        {"escape at the end of input", {"\x1b"}, "c27"},
        {"two escapes", {"\x1b\x1b", "x"}, "c27 c27 c120"},
        {"CSI cursor keys", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, "s72 s80 s77 s75"},
        {"SS3 cursor keys", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, "s72 s80 s77 s75"},
        {"CSI and SS3 home and end", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, "s71 s79 s71 s79"},
        {"CSI tilde keys", {"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~"}, "s71 s82 s83 s79 s73 s81"},
        {"F1 to F4 in SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, "s59 s60 s61 s62"},
        {"F5 to F12", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
         "s63 s64 s65 s66 s67 s68 s133 s134"},
        {"modifier parameters", {"\x1b[1;5A\x1b[3;2~\x1b[1;2P"}, "s72 s83 s59"},
        {"linux console F1 to F5", {"\x1b[[A\x1b[[E"}, "s59 s63"},
        {"unknown sequence swallowed whole", {"\x1b[99z1"}, "c49"},
        {"unknown tilde number swallowed", {"\x1b[42~1"}, "c49"},
        {"alt and a key swallowed", {"\x1bx1"}, "c49"},
        {"keypad in application mode", {"\x1bOp\x1bOy\x1bOj\x1bOM"}, "c48 c57 c42 c13"},
        {"broken utf-8 ignored", {"\xC3", "a"}, "c97"},
        {"nul ignored", {std::string("\0a", 2)}, "c97"},
        {"overlong utf-8 of a carriage return ignored", {"a\xC0\x8D\xE0\x80\x8D" "b"}, "c97 c98"},
        {"utf-8 surrogate ignored", {"\xED\xA0\x80" "a"}, "c97"},
        {"a control code's glyph stays a character", {"\xE2\x99\xAA"}, "c9834"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode(c.chunks)), c.keys) << c.name;
}

// What a terminal sends besides keys, each followed by "1" that must come
// through: its strings, its answers, mouse reports and the marks of a paste.
TEST(keydecoder, whatisnokeyisswallowedwhole)
{
    struct scase {
        const char* name;
        std::string bytes;
        const char* keys;
    };
    const scase cases[] = {
        {"OSC ended by BEL", "\x1b]0;title\x07" "1", "c49"},
        {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\1", "c49"},
        {"DCS", "\x1bP1$r0m\x1b\\1", "c49"},
        {"APC", "\x1b_apc;x\x07" "1", "c49"},
        {"PM", "\x1b^pm text\x1b\\1", "c49"},
        {"SOS", "\x1bXsos text\x1b\\1", "c49"},
        {"a string holding an escape that is not ST", "\x1b]0;a\x1b[A1", "s72 c49"},
        {"a string cancelled by CAN", "\x1b]0;title\x18" "1", "c49"},
        {"a string cancelled by SUB", "\x1bPdata\x1a" "1", "c49"},
        {"a string holding UTF-8 and line ends", "\x1b]2;\xC3\xA9t\xC3\xA9\r\n\x07" "1", "c49"},
        {"X10 mouse report", "\x1b[M !!1", "c49"},
        {"X10 mouse report far right, bytes above 127", "\x1b[M#\xC3\xA9" "1", "c49"},
        {"X10 mouse report whose bytes look like keys", "\x1b[M\x1b[A1", "c49"},
        {"SGR mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m1", "c49"},
        {"SGR mouse wheel", "\x1b[<64;80;25M1", "c49"},
        {"extended cursor report, not F3", "\x1b[?12;5;1R1", "c49"},
        {"device attributes", "\x1b[?62;22c\x1b[>41;380;0c1", "c49"},
        {"bracketed paste: the text between the marks stays keys",
         "\x1b[200~ab\r\x1b[201~1", "c97 c98 c13 c49"},
        {"a paste holding a key sequence", "\x1b[200~\x1b[A\x1b[201~1", "s72 c49"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode({c.bytes})), c.keys) << c.name;
}

TEST(keydecoder, theendofinputinsideasequence)
{
    struct ecase {
        const char* name;
        std::string bytes;
    };
    const ecase cases[] = {
        {"in an X10 mouse report", "\x1b[M !"},
        {"in an SGR mouse report", "\x1b[<0;1"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode({c.bytes})), "") << c.name;
}

// A lone Escape is detected by a short wait; the rest of a CSI sequence or a
// character already begun is waited for longer, and not for ever; the final
// byte of an SS3 for a little while.
TEST(keydecoder, waitsforthebytesofasequence)
{
    struct tcase {
        const char* name;
        std::vector<burst> bursts;
        const char* keys;
    };
    const tcase cases[] = {
        {"escape, then a bracket 200 ms later", {{0, "\x1b"}, {200, "[A"}}, "c27 c91 c65"},
        {"CSI split 200 ms after its bracket", {{0, "\x1b["}, {200, "1~"}}, "s71"},
        {"CSI split 200 ms before its final byte", {{0, "\x1b[1"}, {200, "5~"}}, "s63"},
        {"SS3 split 20 ms after its O", {{0, "\x1bO"}, {20, "P"}}, "s59"},
        {"utf-8 split 200 ms inside", {{0, "\xC3"}, {200, "\xA9"}}, "c233"},
        {"X10 report split 200 ms inside", {{0, "\x1b[M "}, {200, "!!1"}}, "c49"},
        {"CSI abandoned after 2 s: what follows is typed", {{0, "\x1b["}, {2000, "12"}}, "c49 c50"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode(c.bursts)), c.keys) << c.name;
}

// The program asks the terminal nothing, so a string comes only pasted or sent
// whole, its terminator in the same burst; ESC O is also Escape typed with the
// yes key. What a person types after either must come through.
TEST(keydecoder, typingafterescapeisneverlost)
{
    struct lcase {
        const char* name;
        std::vector<burst> bursts;
        const char* keys;
    };
    const std::string longburst = "\x1b]" + std::string(300, 'a');
    const lcase cases[] = {
        {"escape and Pabc at once, def 50 ms later", {{0, "\x1bPabc"}, {50, "def"}},
         "c97 c98 c99 c100 c101 c102"},
        {"after ESC X", {{0, "\x1bXabc"}, {50, "d"}}, "c97 c98 c99 c100"},
        {"after ESC ]", {{0, "\x1b]abc"}, {50, "d"}}, "c97 c98 c99 c100"},
        {"after ESC ^", {{0, "\x1b^abc"}, {50, "d"}}, "c97 c98 c99 c100"},
        {"after ESC _", {{0, "\x1b_abc"}, {50, "d"}}, "c97 c98 c99 c100"},
        {"Alt+Shift+P alone is a key of no use", {{0, "\x1bP"}, {50, "a"}}, "c97"},
        {"escape, P 50 ms later, then typing", {{0, "\x1b"}, {50, "Pab"}, {50, "c"}}, "c97 c98 c99"},
        {"a string split by a gap: its bytes are typed", {{0, "\x1b]0;ti"}, {200, "tle\x07" "1"}},
         "c48 c59 c116 c105 c116 c108 c101 c7 c49"},
        {"a string ended in its burst, then typing", {{0, "\x1bPab\x1b\\"}, {50, "c"}}, "c99"},
        {"a string whose bytes come a few ms apart", {{0, "\x1b]0;ti"}, {5, "tle"}, {5, "\x07"}, {50, "1"}}, "c49"},
        {"a burst that ends at an escape inside a string", {{0, "\x1bPab\x1b"}, {300, "c"}}, "c97 c98 c27 c99"},
        {"typed characters of more than one byte", {{0, "\x1b_\xC3\xA9\r"}, {50, "a"}}, "c233 c13 c97"},
        {"the end of input inside a string", {{0, "\x1b]0;tit"}}, "c48 c59 c116 c105 c116"},
        {"the end of input after an escape inside a string", {{0, "\x1b]0;t\x1b"}}, "c48 c59 c116 c27"},
        {"a burst too long to be typed stays swallowed", {{0, longburst}, {50, "1"}}, "c49"},
        {"ESC O, then p 100 ms later: no keypad 0", {{0, "\x1bO"}, {100, "p"}}, "c27 c79 c112"},
        {"escape and O together at a question", {{0, "\x1bO"}}, "c27 c79"},
        {"escape and O together, then a cursor key", {{0, "\x1bO\x1b[A"}}, "c27 c79 s72"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode(c.bursts)), c.keys) << c.name;
}

}  // namespace
