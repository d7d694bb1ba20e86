/*
 * Turns a port diagnosis into English lines that say why a port cannot be driven and what would
 * change that. Both entry points call diagnose, one with an access value and a base, the other
 * with a prog, and pass the result to english, which picks the text by fault. The helpers above it
 * build the parts that several faults share. No state is kept between calls.
 */
#include "cli/portcheck.h"

#include <string>
#include <vector>

#include "cli/messages.h"
#include "platform/streams.h"
#include "platform/sysports.h"
#include "programmer/portdiagnosis.h"

namespace {

// The system's ports and how to start on the first.
std::string known(const std::vector<systemport>& ports)
{
    std::string list;
    for (const systemport& p : ports) list += (list.empty() ? "" : ", ") + devicename(p) + " (" + porttext(p.base) + ")";
    // ports must hold at least one entry, since ports[0] is read without a test; nodirect tests
    // for an empty list before it calls this.
    return "The system's parallel ports: " + list + "\nTo use one: --port=" + devicename(ports[0]) + "\n";
}

// Why no account but root can have the port there, and what would change it.
std::string absent(std::uint16_t base)
{
    return "the system knows no parallel port at " + porttext(base) + "\n"
           "For direct I/O, run as root; or name another port with --port.\n";
}

// Where direct I/O cannot be had whoever asks, the kernel's driver is the
// way left.
std::string nodirect(const std::string& why, const std::vector<systemport>& ports)
{
    return why + "\n"
                 "Root cannot change that. The kernel's own driver still reaches the ports it\n"
                 "knows: load it (modprobe parport_pc ppdev), and use the port through\n"
                 "/dev/parportN as a member of the group lp; or name another port with --port.\n" +
           (ports.empty() ? "" : known(ports));
}

std::string english(const portdiagnosis& d)
{
    const std::string at = "the parallel port at " + porttext(d.base);
    // Each fault returns its own text, so control passes the switch for none alone, and the result
    // is then empty.
    switch (d.fault) {
    case portfault::refused:
        return at + " is refused to this account\n"
                    "To reach it, add the account to the group lp (then log in again), or run as\n"
                    "root for direct I/O; or name another port with --port.\n";
    case portfault::busy:
        return at + " is in use by another program\n"
                    "Wait until that program lets it go, then try again; or name another port with\n"
                    "--port.\n";
    case portfault::nodriver:
        return at + " (" + devicename(d.there) + ") has no ppdev driver loaded\n"
                    "Load it (modprobe ppdev), or run as root for direct I/O; or name another port\n"
                    "with --port.\n";
    // This case and noport open with the same two lines; here a list of ports follows, there the
    // advice to load a driver.
    case portfault::elsewhere: return absent(d.base) + known(d.known);
    case portfault::noport:
        return absent(d.base) + "The system knows no parallel port: no driver has found one, or none is loaded\n"
                                "(as root: modprobe parport_pc ppdev).\n";
    case portfault::lockdown: return nodirect(at + ": the kernel refuses direct I/O (lockdown)", d.known);
    case portfault::noportio: return nodirect(at + ": this system has no direct I/O", d.known);
    case portfault::none: break;
    }
    return {};
}

}  // namespace

std::string portreason(portaccess a, std::uint16_t base)
{
    // Empty when diagnose finds no fault.
    return english(diagnose(a, base));
}

bool portusable(prog& port)
{
    portdiagnosis d = diagnose(port);
    if (d.fault == portfault::none) return true;
    // The text follows the program's name on the same line and brings its own line ends, so none
    // is added here.
    writeto(stream::error, std::string(programname()) + ": " + english(d));
    return false;
}
