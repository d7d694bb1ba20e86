/*
 * Turns the arguments into one decision: run on a given port, print the help or the version, or
 * refuse with a reason. takecommandline hands argv to parsecommandline, which passes each --port
 * value to portvalue, and acts only on the finished result: it sets the start base or writes a
 * text. The checks on a port return their reason as a string, empty when nothing is wrong, and
 * their callers wrap it into a longer message on the way up. Parsing prints nothing and sets no
 * start base, and the paths of the system's port files are parameters, so it can be run against
 * other files.
 */
#include "app/options.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "link/ioowners.h"
#include "link/portbases.h"
#include "platform/descriptors.h"
#include "text/numbers.h"
#include "text/printable.h"

#ifndef KT63_VERSION
// Used when the build defines no version. A definition must be a string, since it is joined to the
// text of --version.
#define KT63_VERSION "unknown"
#endif

namespace {

constexpr std::string_view portusage = "--port=/dev/parportN or --port=ADDRESS (0xD010, 53264)";

// The name goes into the usage lines and the list of commands; the extra line on the simulation
// appears only when it is exactly "kt63soft-sim".
std::string helptext(std::string_view program)
{
    std::string p(program);
    std::string t = "Usage: " + p + " [--port=PORT]\n";
    t += "  or:  " + p + " COMMAND [OPTION]... [FILE]...\n";
    if (program == "kt63soft-sim")
        t += "kt63soft with a simulated KT63, for trying the program without the device.\n";
    t += "kt63soft drives the KT63, a home-built EPROM reader and programmer on a PC\n"
         "parallel port: it reads 27c32 to 27c256 chips into memory, programs them,\n"
         "loads, saves and shows their images. Its screens are French, on an 80 x 25\n"
         "terminal. Its commands read, program and check chips from a shell instead:\n"
         "\n"
         "Commands (" + p + " COMMAND --help tells more of each):\n"
         "  chips    the chip types, their sizes and both sockets' switch positions\n"
         "  info     size, CRC32, SHA-1, erased bytes and the types that files fit\n"
         "  read     read the chip in the reader socket into a file\n"
         "  program  program a file into the chip in the programmer socket\n"
         "  verify   compare the chip in the reader socket with a file\n"
         "  blank    check that the chip in the reader socket is erased, or that it\n"
         "           can still take a file without erasing\n"
         "\n"
         "Options:\n"
         "  --port=PORT  the parallel port to start on: a device (/dev/parport1) or an\n"
         "               I/O address, hexadecimal after 0x or decimal (0xD010, 53264).\n"
         "               It stands for 0x378 as port 2 of the port setup; without it\n"
         "               the program starts on 0x378\n"
         "  -h, --help   print this help and exit\n"
         "  --version    print the version and exit\n"
         "\n"
         "kt63soft reaches the port through ppdev (/dev/parportN), which needs\n"
         "membership of the group lp (sudo adduser $USER lp, then log in again), or\n"
         "else by direct I/O, which needs root.\n"
         "\n"
         "kt63soft-sim is the same program with a simulated KT63 on the port it starts\n"
         "on. Its environment gives it its chips:\n"
         "  KT63SIM_READER  the file in the reader socket; unset, the socket is empty\n"
         "  KT63SIM_WRITER  the file in the programmer socket, created as an erased\n"
         "                  27c256 when missing\n"
         "  KT63SIM_TRACE   a file to which every register access is appended\n"
         "\n"
         "Exit status: 0 when the user quits or a command is done, the chip the same\n"
         "or blank; 1 when the chip differs or is not blank, or when this help cannot\n"
         "be written; 2 for trouble: an option, a file (for kt63soft-sim, one its\n"
         "environment names too), the port, a step refused; 128 + N after signal N.\n"
         "Manual: man kt63soft\n";
    return t;
}

std::string hex(unsigned long v)
{
    return "0x" + numeraltext(v, 16);
}

// Whether a number is written in hexadecimal: after 0x.
bool hexform(std::string_view s)
{
    // A bare "0x" fails the size test, is then read as decimal and is refused at the x.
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
    // The numeral must reach the end of the text: "378h" stops after three digits of four
    // characters and is refused.
    if (s.empty() || n.length != s.size()) return false;
    constexpr std::uint64_t most = std::numeric_limits<unsigned long>::max();
    // Clamping keeps an oversized number too large, so that badbase refuses it; a plain cast could
    // wrap it into a base that looks valid.
    value = static_cast<unsigned long>(n.huge || n.value > most ? most : n.value);
    return true;
}

// Why base cannot be a port's, or "".
std::string badbase(unsigned long base)
{
    if (base == 0) return "0 is no port";
    // The registers are base to base + 2, so 0xFFFD ends exactly at 0xFFFF. This test comes before
    // the loop so that base + 2 cannot wrap there for a clamped value.
    if (base > 0xFFFD) return "no room for the three registers there (a base is at most 0xFFFD)";
    for (std::uint16_t b : portbases) {
        // Two runs of three registers overlap when their bases differ by 1 or 2. For a b of 0x378
        // this refuses 0x376, 0x377, 0x379 and 0x37A, while 0x378 itself, being that port, passes.
        if (base != b && base + 2 >= b && base <= b + 2u)
            return "its registers overlap those of the port at " + hex(b);
    }
    return "";
}

// Why the system gives one of the registers at base to another device, or "".
std::string ownedbase(unsigned long base, const std::string& ioports)
{
    std::vector<ioregion> regions = ioregions(ioports);
    // One foreign register is enough to refuse the base. An owner for which portmaylie holds does
    // not count against it.
    for (unsigned long a = base; a < base + 3; ++a) {
        std::string owner = ownerof(regions, a);
        if (!owner.empty() && !portmaylie(owner))
            return hex(a) + " belongs to " + printable(owner) + " (" + printable(ioports) + ")";
    }
    return "";
}

// Why the base written cannot be a port's, or "". A port's base is a
// multiple of 4, so a decimal one that is not was most likely meant as
// hexadecimal (378 for 0x378): the same digits are offered when they make a
// base that would be taken.
std::string whynot(std::string_view written, unsigned long base, const std::string& ioports)
{
    // Range and overlap come first, so their reasons win over the one about multiples of 4; the
    // owners are looked up only for a base that passed both.
    if (std::string why = badbase(base); !why.empty()) return why;
    if (base % 4 == 0) return ownedbase(base, ioports);
    std::string w(written);
    if (hexform(w)) return w + " is not a multiple of 4, as a port's base is";
    std::string why = w + " is " + hex(base) + ", not a multiple of 4 as a port's base is";
    unsigned long meant = 0;
    // For "378", which is 0x17A and leaves 2 when divided by 4, the digits are read again as
    // 0x378, or 888, a multiple of 4. The hint is given only if that base passes the same checks,
    // so the user is not sent on to a second refusal.
    if (number("0x" + w, meant) && badbase(meant).empty() && meant % 4 == 0 && ownedbase(meant, ioports).empty())
        why += "; did you mean " + hex(meant) + "?";
    return why;
}

// The N of /dev/parportN; false for any other name.
bool devicenumber(std::string_view s, unsigned& n)
{
    constexpr std::string_view dev = "/dev/";
    // The prefix is compared first, so the second substr never starts beyond the end of a short
    // value.
    return s.substr(0, dev.size()) == dev && parportnumber(s.substr(dev.size()), n);
}

commandline refused(std::string_view program, const std::string& why)
{
    return {commandline::action::refuse, 0, refusaltext(program, why)};
}

}  // namespace

std::string refusaltext(std::string_view program, const std::string& why)
{
    std::string p(program);
    return p + ": " + why + "\nTry '" + p + " --help' for more information.\n";
}

// An empty result means that base was set; on a refusal base keeps its former value.
std::string portvalue(std::string_view value, std::uint16_t& base, const std::string& root,
                      const std::string& ioports)
{
    unsigned long b = 0;
    unsigned n = 0;
    if (devicenumber(value, n)) {
        std::string dir = root + "/parport" + std::to_string(n);
        switch (parportbase(n, b, root)) {
        case lookup::found: break;
        case lookup::noport: return "the system has no such port (no " + printable(dir) + ")";
        case lookup::nobase: return "its base address cannot be read (no " + printable(dir) + "/base-addr)";
        case lookup::badbase: return printable(dir) + "/base-addr does not begin with a base address";
        }
        // A base that the system reports goes through badbase only: the multiple of 4 and the
        // owners are checked just for an address typed by the user.
        if (std::string why = badbase(b); !why.empty()) return "its base-addr gives " + std::to_string(b) + ": " + why;
    } else if (!number(value, b)) {
        return "neither a device nor an address: " + std::string(portusage);
    } else if (std::string why = whynot(value, b, ioports); !why.empty()) {
        return why;
    }
    // Both ways here have passed badbase, so the value is at most 0xFFFD and the cast loses
    // nothing.
    base = static_cast<std::uint16_t>(b);
    return "";
}

commandline parsecommandline(std::string_view program, std::span<const std::string_view> args,
                             const std::string& root, const std::string& ioports)
{
    commandline c;
    bool optionsend = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // No operand is accepted, so after "--" whatever follows is refused, even "--help". The
        // test for an empty argument must precede a[0].
        if (optionsend || a.empty() || a[0] != '-' || a == "-")
            return refused(program, "unexpected argument '" + printable(a) + "'");
        if (a == "--") {
            optionsend = true;
        } else if (a == "--help" || a == "-h") {
            // Returns at once: later arguments are not looked at, but a mistake before --help has
            // already been refused.
            return {commandline::action::help, 0, helptext(program)};
        } else if (a == "--version") {
            return {commandline::action::version, 0, std::string(program) + " " + KT63_VERSION + "\n"};
        } else if (a == "--port" || a.substr(0, 7) == "--port=") {
            std::string_view value;
            // "--port=" is 7 characters long, so only a longer argument carries its value.
            // "--port" alone takes the next argument, whatever it looks like, and the increment
            // keeps the loop from reading it again; "--port=" with nothing after it does not.
            if (a.size() > 7) {
                value = a.substr(7);
            } else if (a == "--port" && i + 1 < args.size()) {
                value = args[++i];
            }
            if (value.empty()) return refused(program, "--port needs a value: " + std::string(portusage));
            // Each accepted --port overwrites c.base, so the last one counts, yet an earlier bad
            // one still refuses the line.
            if (std::string why = portvalue(value, c.base, root, ioports); !why.empty())
                return refused(program, "--port=" + printable(value) + ": " + why);
        } else {
            return refused(program, "unknown option '" + printable(a) + "'");
        }
    }
    return c;
}

int writehelp(std::string_view program, std::string_view text)
{
    if (std::string why = writewhole(1, text); !why.empty()) {
        std::fputs((std::string(program) + ": write error: " + why + "\n").c_str(), stderr);
        return 1;
    }
    return 0;
}

int takecommandline(std::string_view program, int argc, char** argv)
{
    // With argc 0 there is no program name to skip, and both ends fall on argv, which gives an
    // empty list.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    commandline c = parsecommandline(program, args);
    switch (c.what) {
    // The base is set before -1 lets the caller go on, as the port is opened later.
    case commandline::action::run: setstartbase(c.base); return -1;
    case commandline::action::help:
    case commandline::action::version: return writehelp(program, c.text);
    case commandline::action::refuse: std::fputs(c.text.c_str(), stderr); return 2;
    }
    return 2;
}
