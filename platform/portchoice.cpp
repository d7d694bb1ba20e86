#include "platform/portchoice.h"

namespace {

// A port the kernel drives at this base. On kernel 6.1, PPEXCL always
// succeeds and the PPCLAIM after it fails with ENXIO while any other device is
// registered on the port (the printer driver lp, another ppdev user); any
// PPCLAIM fails so, at once, while an exclusive user holds the port. A shared
// PPCLAIM on a port that another process has claimed sleeps until it is
// released, inside ppdev's one mutex for all its ioctls, so the holder
// freezes at its next register access: hence the lock between our own
// processes, no shared claim while another ppdev user is registered, and a
// bounded claim against the rest.
portaccess throughppdev(const portsteps& s, via& way)
{
    if (s.lock() != answer::ok) return portaccess::busy;
    if (s.claimalone() != answer::ok) {
        if (s.otherppdev()) return portaccess::busy;
        // Only a driver such as lp shares the port: it lets go between jobs.
        if (s.claimshared() != answer::ok) return portaccess::busy;
    }
    way = via::ppdev;
    return portaccess::ready;
}

// Why direct I/O cannot be had: the kernel's refusal and a system without it
// are said as such, since root would not change them.
portaccess nodirect(answer a)
{
    switch (a) {
    case answer::locked: return portaccess::locked;
    case answer::unsupported: return portaccess::noportio;
    default: return portaccess::nodevice;
    }
}

}  // namespace

portaccess chooseport(const portsteps& s, via& way)
{
    way = via::none;
    answer node = s.open();
    // Never direct I/O under a port the kernel has: it would fight the holder,
    // and a node refused to the account is such a port too.
    if (node == answer::ok) return throughppdev(s, way);
    if (node == answer::refused) return portaccess::denied;
    answer direct = s.direct();
    if (direct == answer::ok) {
        way = via::direct;
        return portaccess::ready;
    }
    if (direct == answer::beyond) {
        direct = s.directall();
        if (direct == answer::ok) {
            way = via::directall;
            return portaccess::ready;
        }
    }
    // Direct access is refused to every account but root; without a node the
    // system knows no port there that this account could be given.
    return nodirect(direct);
}
