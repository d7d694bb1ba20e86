#include "console/keydecoder.h"

#include <string>

#include "text/utf8.h"

namespace {

// A lone Escape is told from a sequence by the wait after it. Once a sequence
// or a character has begun, its rest is sure to come, and a slow link may
// split it anywhere: a longer wait there costs nothing, and a shorter one
// would leave its tail as typed text.
constexpr int escapewait = 100;   // ms after ESC before it counts as a lone Escape
constexpr int restwait = 1000;    // ms between the bytes of one sequence or character

keyevent scankey(std::uint8_t s)
{
    keyevent k;
    k.scan = s;
    return k;
}

keyevent charkey(char32_t c)
{
    keyevent k;
    k.ch = c;
    return k;
}

// CSI n ~ : Home Ins Del End PgUp PgDn, F1 to F12 as xterm, rxvt and the
// Linux console number them.
std::uint8_t tildekey(int n)
{
    switch (n) {
    case 1: case 7: return 71;
    case 2: return 82;
    case 3: return 83;
    case 4: case 8: return 79;
    case 5: return 73;
    case 6: return 81;
    case 11: return 59;
    case 12: return 60;
    case 13: return 61;
    case 14: return 62;
    case 15: return 63;
    case 17: return 64;
    case 18: return 65;
    case 19: return 66;
    case 20: return 67;
    case 21: return 68;
    case 23: return 133;
    case 24: return 134;
    default: return 0;
    }
}

// The final letter of CSI or SS3: cursor keys, Home, End, F1 to F4.
std::uint8_t letterkey(int c)
{
    switch (c) {
    case 'A': return 72;
    case 'B': return 80;
    case 'C': return 77;
    case 'D': return 75;
    case 'H': return 71;
    case 'F': return 79;
    case 'P': return 59;
    case 'Q': return 60;
    case 'R': return 61;
    case 'S': return 62;
    default: return 0;
    }
}

}  // namespace

int keydecoder::byte(int timeoutms)
{
    if (pushed_ != timedout) {
        int b = pushed_;
        pushed_ = timedout;
        return b;
    }
    return source_(timeoutms);
}

bool keydecoder::next(keyevent& key)
{
    for (;;) {
        int b = byte(-1);
        if (b == endofinput) return false;
        if (b < 0) continue;
        bool wascr = aftercr_;
        aftercr_ = b == '\r';
        if (b == '\n' && wascr) continue;
        if (b == 0x1B) {
            if (escape(key)) return true;
            continue;
        }
        if (b == '\r' || b == '\n') {
            key = charkey(13);
        } else if (b == 0x7F || b == 0x08) {
            key = charkey(8);
        } else if (b == 0) {
            continue;
        } else if (b < 0x80) {
            key = charkey(static_cast<char32_t>(b));
        } else {
            int n = utf8length(static_cast<unsigned char>(b));
            std::string s(1, static_cast<char>(b));
            while (static_cast<int>(s.size()) < n) {
                int c = byte(restwait);
                if (c < 0 || (c & 0xC0) != 0x80) {
                    if (c >= 0 || c == endofinput) pushed_ = c;
                    break;
                }
                s += static_cast<char>(c);
            }
            std::size_t i = 0;
            char32_t ch = nextutf8(s, i);
            if (static_cast<int>(s.size()) < n || ch == 0xFFFD) continue;
            key = charkey(ch);
        }
        return true;
    }
}

bool keydecoder::escape(keyevent& key)
{
    for (;;) {
        int b = byte(escapewait);
        if (b == timedout || b == endofinput || b == 0x1B) {
            // Nothing followed: the Escape key itself.
            if (b != timedout) pushed_ = b;
            key = charkey(27);
            return true;
        }
        if (b == '[') return csi(key);
        if (b == 'O') {
            int f = byte(restwait);
            if (f == endofinput) pushed_ = f;
            return f >= 0 && ss3(f, key);
        }
        // OSC, DCS, SOS, PM and APC: strings that terminals send back (a
        // title, a colour, a status), never keys. One that ends in an escape
        // of another kind ends there, and that escape begins anew.
        if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
            if (controlstring()) continue;
            return false;
        }
        // ESC and one more byte (Alt with a key): an unknown sequence.
        return false;
    }
}

bool keydecoder::controlstring()
{
    for (;;) {
        int b = byte(restwait);
        // BEL or ST ends it, CAN or SUB cancels it; a string cut short ends
        // where its bytes stop coming.
        if (b == timedout || b == 0x07 || b == 0x18 || b == 0x1A) return false;
        if (b == endofinput) {
            pushed_ = b;
            return false;
        }
        if (b != 0x1B) continue;
        int c = byte(restwait);
        if (c == '\\' || c == timedout) return false;
        pushed_ = c;
        return c != endofinput;
    }
}

bool keydecoder::csi(keyevent& key)
{
    int b = byte(restwait);
    if (b == 'M') {
        // An X10 mouse report: button, column and row, one byte each, any
        // value from 32 up.
        for (int i = 0; i < 3; ++i) {
            int c = byte(restwait);
            if (c < 0) {
                if (c == endofinput) pushed_ = c;
                return false;
            }
        }
        return false;
    }
    if (b == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to E.
        int f = byte(restwait);
        if (f >= 'A' && f <= 'E') {
            key = scankey(static_cast<std::uint8_t>(59 + f - 'A'));
            return true;
        }
        if (f == endofinput) pushed_ = f;
        return false;
    }
    // Parameter bytes, intermediate bytes, then the final byte; only the
    // first parameter matters, a modifier after it does not. A private
    // marker first ("<" of an SGR mouse report, "?" and ">" of the terminal's
    // answers) makes it no key, whatever its final byte.
    bool isprivate = b >= 0x3C && b <= 0x3F;
    int first = 0;
    bool infirst = true;
    while (b >= 0x20 && b <= 0x3F) {
        if (b >= '0' && b <= '9' && infirst)
            first = first * 10 + (b - '0');
        else
            infirst = false;
        if (first > 1000) first = 1000;
        b = byte(restwait);
    }
    if (b == endofinput) {
        pushed_ = b;
        return false;
    }
    if (b < 0x40 || b > 0x7E || isprivate) return false;
    std::uint8_t s = b == '~' ? tildekey(first) : letterkey(b);
    if (s == 0) return false;
    key = scankey(s);
    return true;
}

bool keydecoder::ss3(int final, keyevent& key)
{
    std::uint8_t s = letterkey(final);
    if (s != 0) {
        key = scankey(s);
        return true;
    }
    // The numeric keypad in application mode sends its keys as SS3 too.
    static const std::string keypad = "pqrstuvwxyjkmno";
    static const std::string chars = "0123456789*+-./";
    auto at = keypad.find(static_cast<char>(final));
    if (final == 'M') {
        key = charkey(13);
        return true;
    }
    if (at == std::string::npos) return false;
    key = charkey(static_cast<char32_t>(chars[at]));
    return true;
}
