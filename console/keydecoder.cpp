#include "console/keydecoder.h"

#include <string>

#include "text/utf8.h"

namespace {

// A lone Escape is told from a sequence by the wait after it. Once a CSI
// sequence or a character has begun, its rest is sure to come, and a slow link
// may split it anywhere: a longer wait there costs nothing, and a shorter one
// would leave its tail as typed text. ESC O is also what Escape and O, the yes
// key, give when typed together: a person's next key must not be taken for
// its final byte, so that is waited for less. The program asks the terminal
// nothing, so a string comes pasted or sent whole, in one burst: when the
// burst ends before the string does, its bytes were typed.
constexpr int escapewait = 100;   // ms after ESC before it counts as a lone Escape
constexpr int restwait = 1000;    // ms between the bytes of a CSI sequence or a character
constexpr int ss3wait = 50;       // ms after ESC O for its final byte
constexpr int burstwait = 10;     // ms of silence that ends a burst
constexpr std::size_t typedmost = 256;   // bytes of one burst a person could have typed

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
    if (!ahead_.empty()) {
        int b = ahead_.front();
        ahead_.pop_front();
        return b;
    }
    return source_(timeoutms);
}

// Puts a byte, or the end of input, back before the ones still to come.
void keydecoder::unread(int b)
{
    if (b != timedout) ahead_.push_front(b);
}

void keydecoder::unread(const std::string& bytes)
{
    for (auto c = bytes.rbegin(); c != bytes.rend(); ++c) ahead_.push_front(static_cast<unsigned char>(*c));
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
                    unread(c);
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
            unread(b);
            key = charkey(27);
            return true;
        }
        if (b == '[') return csi(key);
        if (b == 'O') return ss3(key);
        // OSC, DCS, SOS, PM and APC: strings, never keys. One that ends in an
        // escape of another kind ends there, and that escape begins anew.
        // Without its string, the introducer is Alt with a key: of no use.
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
    // The burst so far, typed keys if it ends before the string does; one
    // longer than anyone types was sent, and stays swallowed.
    std::string burst;
    bool typed = true;
    auto keep = [&](int b) {
        burst += static_cast<char>(b);
        if (burst.size() > typedmost) typed = false;
    };
    for (;;) {
        int b = byte(burstwait);
        // BEL or ST ends it, CAN or SUB cancels it.
        if (b == 0x07 || b == 0x18 || b == 0x1A) return false;
        if (b == 0x1B) {
            int c = byte(burstwait);
            if (c == '\\') return false;
            if (c >= 0) {
                unread(c);
                return true;
            }
            keep(b);
            b = c;
        }
        if (b < 0) {
            unread(b);
            if (typed) unread(burst);
            return false;
        }
        keep(b);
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
                unread(c);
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
        if (f == endofinput) unread(f);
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
        unread(b);
        return false;
    }
    if (b < 0x40 || b > 0x7E || isprivate) return false;
    std::uint8_t s = b == '~' ? tildekey(first) : letterkey(b);
    if (s == 0) return false;
    key = scankey(s);
    return true;
}

bool keydecoder::ss3(keyevent& key)
{
    int final = byte(ss3wait);
    if (final < 0 || final == 0x1B) {
        // No final byte: Escape and O were typed, and come as those keys.
        unread(final);
        unread('O');
        key = charkey(27);
        return true;
    }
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
