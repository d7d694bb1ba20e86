#include "cli/portcheck.h"

#include <string>
#include <vector>

#include "cli/messages.h"
#include "platform/streams.h"
#include "platform/sysports.h"

namespace {

// The system's ports and how to start on the first; or that it has none.
std::string known(const std::vector<systemport>& ports)
{
    if (ports.empty())
        return "The system knows no parallel port: no driver has found one, or none is loaded\n"
               "(as root: modprobe parport_pc ppdev).\n";
    std::string list;
    for (const systemport& p : ports) list += (list.empty() ? "" : ", ") + devicename(p) + " (" + porttext(p.base) + ")";
    return "The system's parallel ports: " + list + "\nTo use one: --port=" + devicename(ports[0]) + "\n";
}

// Why no account but root can have the port there, and what would change it.
std::string nodevice(std::uint16_t base)
{
    std::vector<systemport> ports = knownports();
    for (const systemport& p : ports) {
        if (p.base == base)
            return "the parallel port at " + porttext(base) + " (" + devicename(p) + ") has no ppdev driver loaded\n"
                   "Load it (modprobe ppdev), or run as root for direct I/O; or name another port\n"
                   "with --port.\n";
    }
    return "the system knows no parallel port at " + porttext(base) + "\n"
           "For direct I/O, run as root; or name another port with --port.\n" + known(ports);
}

}  // namespace

std::string portreason(portaccess a, std::uint16_t base)
{
    switch (a) {
    case portaccess::denied:
        return "the parallel port at " + porttext(base) + " is refused to this account\n"
               "To reach it, add the account to the group lp (then log in again), or run as\n"
               "root for direct I/O; or name another port with --port.\n";
    case portaccess::busy:
        return "the parallel port at " + porttext(base) + " is in use by another program\n"
               "Wait until that program lets it go, then try again; or name another port with\n"
               "--port.\n";
    case portaccess::nodevice:
    case portaccess::ready: break;
    }
    return nodevice(base);
}

bool portusable(prog& port)
{
    portaccess a = port.reach();
    if (a == portaccess::ready) return true;
    writeto(stream::error, std::string(programname()) + ": " + portreason(a, port.dataport));
    return false;
}
