/*
 * Sends CP437 text to the wired console as UTF-8 and keeps the cursor's column beside it.
 * Formatted text is built whole by writeformat and then goes through puttext, which counts the
 * column on the CP437 bytes, one per cell, before UTF-8 can make a character longer.
 */
#include "console/screen.h"

#include "console/cp437.h"
#include "platform/seams.h"
#include "text/numbers.h"

namespace {

int column = 0;

bool isconversion(char c)
{
    return c == 'd' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

// The text of one conversion; a number as the 16-bit value it stands for.
std::string converted(char conv, const textarg& v)
{
    // Cut to 16 bits first: 65535 shows as -1 under %d and as 65535 under %u.
    auto u16 = static_cast<std::uint16_t>(v.number);
    switch (conv) {
    case 'd': {
        // Widened before the sign is turned, since 32768, the opposite of -32768, does not fit 16
        // signed bits.
        auto s16 = static_cast<std::int16_t>(u16);
        std::string sign = s16 < 0 ? "-" : "";
        return sign + numeraltext(static_cast<std::uint64_t>(s16 < 0 ? -static_cast<long>(s16) : s16), 10);
    }
    case 'u': return numeraltext(u16, 10);
    case 'x': return numeraltext(u16, 16, true);
    case 'X': return numeraltext(u16, 16);
    case 'c': return std::string(1, static_cast<char>(static_cast<std::uint8_t>(v.number)));
    default: return std::string(v.text);
    }
}

}  // namespace

void clearscreen()
{
    wired().console.clear();
    column = 0;
}

void puttext(std::string_view cp437)
{
    for (char c : cp437) column = c == '\n' ? 0 : column + 1;
    wired().console.write(toutf8(cp437));
}

void writeformat(cptext format, std::span<const textarg> values)
{
    std::string out;
    std::size_t next = 0;
    // Values are taken by position, so a translation must keep the conversions of the French in
    // their order.
    std::string_view f = translated(format).s;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // A '%' that ends the text or precedes another character is written as it stands.
        if (f[i] != '%' || i + 1 == f.size() || !isconversion(f[i + 1])) {
            out += f[i];
            continue;
        }
        ++i;
        // A conversion without a value writes nothing.
        if (next < values.size()) out += converted(f[i], values[next++]);
    }
    puttext(out);
}

void eraseleft()
{
    wired().console.erase();
    --column;
}

int cursorcolumn()
{
    return column;
}
