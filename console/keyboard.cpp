#include "console/keyboard.h"

#include "console/glyphs.h"
#include "console/screen.h"
#include "platform/seams.h"
#include "text/numbers.h"

namespace {

std::uint8_t pendingscan = 0;   // second code of a key without a character

constexpr int lastcolumn = 79;  // no written line is wider than 79 cells

// One typed line without its line end.
struct typedline {
    std::string text;
    bool cut = false;   // other than blanks was typed past the last column, and is not in text
};

// Reads one typed line, echoed as it is typed. The line stops taking
// characters at the last column, so it never wraps; what is typed past it is
// dropped but noted, until a backspace edits the line as it stands on the
// screen. Blanks dropped there are only the end of the line.
typedline typeline()
{
    typedline line;
    for (;;) {
        std::uint8_t k = readkey();
        if (k == 13) {
            puttext("\n");
            return line;
        }
        if (k == 8) {
            line.cut = false;
            if (!line.text.empty()) {
                line.text.pop_back();
                eraseleft();
            }
        } else if (k == 0) {
            readkey();
        } else if (k >= 32 && cursorcolumn() < lastcolumn) {
            line.text += static_cast<char>(k);
            puttext(std::string_view(&line.text.back(), 1));
        } else if (k > 32) {
            line.cut = true;
        }
    }
}

std::size_t skipblanks(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    return i;
}

// A typed line with something else than blanks on it; the index of its first
// non-blank character goes to start.
typedline wordline(std::size_t& start)
{
    for (;;) {
        typedline line = typeline();
        start = skipblanks(line.text);
        if (start < line.text.size()) return line;
    }
}

// Digits from i on, kept modulo 2^16 as a 16-bit conversion keeps them; false
// when there is no digit.
bool digits16(const std::string& line, std::size_t i, unsigned base, std::uint16_t& value)
{
    numeral n = parsenumeral(std::string_view(line).substr(i), base);
    if (n.length > 0) value = static_cast<std::uint16_t>(n.value);
    return n.length > 0;
}

// "%d": an optional sign, then decimal digits.
void readdecimal(std::uint16_t& bits)
{
    std::size_t i = 0;
    std::string line = wordline(i).text;
    bool negative = line[i] == '-';
    if (line[i] == '-' || line[i] == '+') ++i;
    std::uint16_t v = 0;
    if (digits16(line, i, 10, v)) bits = negative ? static_cast<std::uint16_t>(-v) : v;
}

// "%x": hexadecimal digits, in either case.
void readhex(std::uint16_t& bits)
{
    std::size_t i = 0;
    std::string line = wordline(i).text;
    digits16(line, i, 16, bits);
}

}  // namespace

std::uint8_t readkey()
{
    if (pendingscan != 0) {
        std::uint8_t s = pendingscan;
        pendingscan = 0;
        return s;
    }
    for (;;) {
        keyevent k = wired().console.readkey();
        if (k.scan != 0) {
            pendingscan = k.scan;
            return 0;
        }
        int code = keycode(k.ch);
        if (code > 0 && code < 256) return static_cast<std::uint8_t>(code);
    }
}

std::uint8_t readkeyecho()
{
    std::uint8_t k = readkey();
    // Control keys and the first code of a key without a character show nothing.
    switch (k) {
    case 0: case 7: case 8: case 9: case 10: case 13: case 26: case 27: break;
    default: {
        char c = static_cast<char>(k);
        puttext(std::string_view(&c, 1));
    }
    }
    return k;
}

void readvalue(cptext, std::int16_t& target)
{
    auto bits = static_cast<std::uint16_t>(target);
    readdecimal(bits);
    target = static_cast<std::int16_t>(bits);
}

void readvalue(cptext, std::uint16_t& target)
{
    readhex(target);
}

void readvalue(cptext, std::uint8_t& target)
{
    std::string line = typeline().text;
    target = line.empty() ? 10 : static_cast<std::uint8_t>(line[0]);
}

bool readvalue(cptext, std::string& target, std::size_t capacity)
{
    std::size_t i = 0;
    typedline line = wordline(i);
    std::size_t end = line.text.find(' ', i);
    // A second word, shown or dropped past the line's end, or a word that goes
    // on past it: the first word alone would name another file.
    if (line.cut || line.text.find_first_not_of(' ', end) != std::string::npos) return false;
    std::string word = line.text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (word.size() > capacity) return false;
    target = word;
    return true;
}

void uppercase(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

void uppercase(std::uint8_t& key)
{
    if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
}
