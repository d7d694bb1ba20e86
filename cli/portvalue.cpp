#include "cli/portvalue.h"

#include <limits>
#include <vector>

#include "cli/ioowners.h"
#include "cli/messages.h"
#include "link/portbases.h"
#include "text/numbers.h"
#include "text/printable.h"

namespace {

// An address of the I/O space, every one of which is below 0x10000 once
// badbase has passed it.
std::string hex(unsigned long v)
{
    return porttext(static_cast<std::uint16_t>(v));
}

// Whether a number is written in hexadecimal: after 0x.
bool hexform(std::string_view s)
{
    return s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

// A number as written: hexadecimal after 0x, else decimal; false for anything
// else. Very large values stay very large without wrapping.
bool number(std::string_view s, unsigned long& value)
{
    unsigned radix = 10;
    if (hexform(s)) {
        radix = 16;
        s.remove_prefix(2);
    }
    numeral n = parsenumeral(s, radix);
    if (s.empty() || n.length != s.size()) return false;
    constexpr std::uint64_t most = std::numeric_limits<unsigned long>::max();
    value = static_cast<unsigned long>(n.huge || n.value > most ? most : n.value);
    return true;
}

// Why base cannot be a port's, or "".
std::string badbase(unsigned long base)
{
    if (base == 0) return "0 is no port";
    if (base > 0xFFFD) return "no room for the three registers there (a base is at most 0xFFFD)";
    for (std::uint16_t b : portbases) {
        if (base != b && base + 2 >= b && base <= b + 2u)
            return "its registers overlap those of the port at " + hex(b);
    }
    return "";
}

// Why direct I/O at base could reach what is no parallel port's, or "".
std::string ownedbase(unsigned long base, const portlookup& at)
{
    for (const systemport& p : systemports(at.root)) {
        if (p.base == base) return "";
    }
    iolist list{at.iotext.empty() ? ioregions(at.ioports) : ioregionsin(at.iotext), at.ioports};
    return notaport(list, base);
}

// Why the base written cannot be a port's, or "". A port's base is a
// multiple of 4, so a decimal one that is not was most likely meant as
// hexadecimal (378 for 0x378): the same digits are offered when they make a
// base that would be taken.
std::string whynot(std::string_view written, unsigned long base, const portlookup& at)
{
    if (std::string why = badbase(base); !why.empty()) return why;
    if (base % 4 == 0) return ownedbase(base, at);
    std::string w(written);
    if (hexform(w)) return w + " is not a multiple of 4, as a port's base is";
    std::string why = w + " is " + hex(base) + ", not a multiple of 4 as a port's base is";
    unsigned long meant = 0;
    if (number("0x" + w, meant) && badbase(meant).empty() && meant % 4 == 0 && ownedbase(meant, at).empty())
        why += "; did you mean " + hex(meant) + "?";
    return why;
}

// The N of /dev/parportN; false for any other name.
bool devicenumber(std::string_view s, unsigned& n)
{
    constexpr std::string_view dev = "/dev/";
    return s.substr(0, dev.size()) == dev && parportnumber(s.substr(dev.size()), n);
}

}  // namespace

std::string portvalue(std::string_view value, std::uint16_t& base, const portlookup& at)
{
    unsigned long b = 0;
    unsigned n = 0;
    if (devicenumber(value, n)) {
        std::string dir = at.root + "/parport" + std::to_string(n);
        switch (parportbase(n, b, at.root)) {
        case lookup::found: break;
        case lookup::noport: return "the system has no such port (no " + printable(dir) + ")";
        case lookup::nobase: return "its base address cannot be read (no " + printable(dir) + "/base-addr)";
        case lookup::badbase: return printable(dir) + "/base-addr does not begin with a base address";
        }
        if (std::string why = badbase(b); !why.empty()) return "its base-addr gives " + std::to_string(b) + ": " + why;
    } else if (!number(value, b)) {
        return "neither a device nor an address: " + std::string(portforms);
    } else if (std::string why = whynot(value, b, at); !why.empty()) {
        return why;
    }
    base = static_cast<std::uint16_t>(b);
    return "";
}
