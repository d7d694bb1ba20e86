#include "programmer/portdiagnosis.h"

#include <utility>

namespace {

// The kernel's own driver is the way left where direct I/O cannot be had:
// its ports are named.
portdiagnosis withports(portdiagnosis d, portfault f)
{
    d.fault = f;
    d.known = knownports();
    return d;
}

}  // namespace

portdiagnosis diagnose(prog& port)
{
    return diagnose(port.reach(), port.dataport);
}

portdiagnosis diagnose(portaccess a, std::uint16_t base)
{
    portdiagnosis d;
    d.base = base;
    switch (a) {
    case portaccess::ready: return d;
    case portaccess::denied: d.fault = portfault::refused; return d;
    case portaccess::busy: d.fault = portfault::busy; return d;
    case portaccess::locked: return withports(d, portfault::lockdown);
    case portaccess::noportio: return withports(d, portfault::noportio);
    case portaccess::nodevice: break;
    }
    // No port the account can open at that base: the system may still have
    // one there, whose ppdev node is missing.
    std::vector<systemport> ports = knownports();
    for (const systemport& p : ports) {
        if (p.base != base) continue;
        d.fault = portfault::nodriver;
        d.there = p;
        return d;
    }
    d.fault = ports.empty() ? portfault::noport : portfault::elsewhere;
    d.known = std::move(ports);
    return d;
}
