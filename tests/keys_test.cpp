// The key decoder: terminal bytes into keys.
#include <gtest/gtest.h>

#include <deque>

#include "platform/keys.h"

namespace {

// Bytes in chunks: within a chunk they come at once, between two chunks a
// wait times out, after the last one the input ends.
std::vector<keyevent> decode(std::vector<std::string> chunks)
{
    std::deque<std::string> left(chunks.begin(), chunks.end());
    keydecoder d([&left](int timeoutms) -> int {
        while (!left.empty() && left.front().empty()) {
            left.pop_front();
            if (timeoutms >= 0) return timedout;
        }
        if (left.empty()) return endofinput;
        auto b = static_cast<unsigned char>(left.front()[0]);
        left.front().erase(0, 1);
        return b;
    });
    std::vector<keyevent> keys;
    keyevent k;
    while (d.next(k)) keys.push_back(k);
    return keys;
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
    };
    for (const auto& c : cases) EXPECT_EQ(show(decode(c.chunks)), c.keys) << c.name;
}

}  // namespace
