#include "platform/parport.h"

#include "platform/directio.h"
#include "platform/portchoice.h"
#include "platform/ppdev.h"
#include "platform/shutdown.h"
#include "platform/sysports.h"

namespace {

// The claimed port, in plain globals for the way out.
volatile std::uint16_t claimedbase = 0;      // 0: no base reached yet
const backend* volatile claimed = nullptr;   // its back end; none while it is unavailable
portaccess claimedaccess = portaccess::nodevice;

// Data and control to 0, then release. Safe in a signal handler.
void release()
{
    if (const backend* b = claimed) b->release();
    claimed = nullptr;
    claimedbase = 0;
}

const backend* backendof(via way)
{
    switch (way) {
    case via::ppdev: return &ppdev;
    case via::direct: return &directio;
    case via::directall: return &directioall;
    case via::none: break;
    }
    return nullptr;
}

// Resolves base unless it is the port claimed; a base found unavailable is
// tried again at each reach, the check before a procedure.
portaccess claim(std::uint16_t base)
{
    if (base == claimedbase && claimedaccess == portaccess::ready) return claimedaccess;
    release();
    claimedbase = base;
    portsteps steps;
    ppdevsteps(steps, base);
    directsteps(steps, base);
    via way = via::none;
    claimedaccess = chooseport(steps, way);
    if (way != via::ppdev) dropnode();
    claimed = backendof(way);
    return claimedaccess;
}

// The register of address on the claimed port, 0 to 2; any other number is
// none of its three.
unsigned registerof(std::uint16_t address)
{
    return static_cast<std::uint16_t>(address - claimedbase);
}

void out(std::uint16_t address, std::uint8_t value)
{
    const backend* b = claimed;
    if (b != nullptr && registerof(address) <= 2) b->out(registerof(address), value);
}

std::uint8_t in(std::uint16_t address)
{
    // An unreachable port reads as a floating bus.
    const backend* b = claimed;
    return b != nullptr && registerof(address) <= 2 ? b->in(registerof(address)) : 0xFF;
}

}  // namespace

portseam realports()
{
    atshutdown(release);
    portseam p;
    p.reach = claim;
    p.ports = [] { return systemports(); };
    p.out = out;
    p.in = in;
    return p;
}

void takeports(const std::vector<std::uint16_t>& bases)
{
    // A node is enough where the system has one: no direct I/O goes under it.
    for (std::uint16_t base : bases) {
        if (!keepnode(base)) grantdirect(base);
    }
}
