#include "platform/parport.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define KT63_DIRECTIO 1
#endif

#include "platform/portbases.h"
#include "platform/portchoice.h"
#include "platform/shutdown.h"
#include "platform/sysports.h"

namespace {

// What the handlers of the way out need, in plain globals.
volatile std::uint16_t claimedbase = 0;   // 0: no base resolved yet
volatile int claimedfd = -1;
volatile via claimedvia = via::none;
portaccess claimedaccess = portaccess::nodevice;

// Data and control to 0, then release. Safe in a signal handler.
void release()
{
    if (claimedvia == via::ppdev) {
        int fd = claimedfd;
        unsigned char zero = 0;
        ioctl(fd, PPWDATA, &zero);
        ioctl(fd, PPWCONTROL, &zero);
        ioctl(fd, PPRELEASE);
        close(fd);   // and with it the lock
    }
#ifdef KT63_DIRECTIO
    if (claimedvia == via::direct || claimedvia == via::directall) {
        outb(0, claimedbase);
        outb(0, static_cast<std::uint16_t>(claimedbase + 2));
        if (claimedvia == via::direct) ioperm(claimedbase, 3, 0);
        else iopl(0);
    }
#endif
    claimedvia = via::none;
    claimedfd = -1;
    claimedbase = 0;
}

// The parportN whose port lies at base, or "" if the system knows none.
std::string portat(std::uint16_t base)
{
    for (const systemport& p : systemports()) {
        if (p.base == base) return "parport" + std::to_string(p.number);
    }
    return "";
}

answer opennode(const std::string& port, int& fd)
{
    if (port.empty()) return answer::absent;
    fd = open(("/dev/" + port).c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) return answer::ok;
    return errno == EACCES || errno == EPERM ? answer::refused : answer::absent;
}

answer locknode(int fd)
{
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return answer::ok;
    // A file system without locks leaves only the claim to guard the port.
    return errno == EWOULDBLOCK ? answer::held : answer::ok;
}

void wakeclaim(int) {}

// PPCLAIM sleeps interruptibly while another holds the port: a timer's signal
// ends the wait. The timer repeats, in case its first signal comes before the
// sleep begins.
answer boundedclaim(int fd)
{
    struct sigaction wake {}, former {};
    wake.sa_handler = wakeclaim;
    sigemptyset(&wake.sa_mask);
    sigaction(SIGALRM, &wake, &former);
    itimerval bound{{0, 100000}, {1, 0}};
    setitimer(ITIMER_REAL, &bound, nullptr);
    int r = ioctl(fd, PPCLAIM);
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &former, nullptr);
    return r == 0 ? answer::ok : answer::held;
}

// The port's ppdev node, or failing that direct I/O; fd keeps the node open
// (claimed or not) until the choice is made.
portaccess reachbase(std::uint16_t base, int& fd, via& way)
{
    std::string port = portat(base);
    portsteps s;
    s.open = [&] { return opennode(port, fd); };
    s.lock = [&] { return locknode(fd); };
    s.claimalone = [&] { return ioctl(fd, PPEXCL) == 0 && ioctl(fd, PPCLAIM) == 0 ? answer::ok : answer::held; };
    s.otherppdev = [&] { return ppdevregistered(port); };
    s.claimshared = [&] {
        // PPEXCL stays set on a node opened with it: open it anew. Another of
        // ours that locks the node in between wins it.
        int shared = open(("/dev/" + port).c_str(), O_RDWR | O_CLOEXEC);
        if (shared < 0) return answer::held;
        close(fd);
        fd = shared;
        if (locknode(fd) != answer::ok) return answer::held;
        return boundedclaim(fd);
    };
    // Debian's 6.1 kernel, tried in a QEMU guest with a port at 0xD010: as
    // root, ioperm opens any three ports up to 0xFFFF (its bitmap has spanned
    // the whole I/O space since Linux 2.6.8) and fails with EINVAL past it;
    // other accounts get EPERM from ioperm and iopl alike. iopl(3) opens every
    // port, so it is taken only where ioperm says the base is beyond its
    // bitmap, as kernels before 2.6.8 did above 0x3FF.
    s.direct = [&] {
#ifdef KT63_DIRECTIO
        if (ioperm(base, 3, 1) == 0) return answer::ok;
        if (errno == EPERM) return answer::refused;
        if (errno == EINVAL) return answer::beyond;
#endif
        return answer::absent;
    };
    s.directall = [&] {
#ifdef KT63_DIRECTIO
        if (iopl(3) == 0) return answer::ok;
        if (errno == EPERM) return answer::refused;
#endif
        return answer::absent;
    };
    return chooseport(s, way);
}

// Resolves base unless it is the one in use; a base found unavailable is tried
// again only when asked (a check before a procedure), not at every access.
portaccess claim(std::uint16_t base, bool retry)
{
    if (base == claimedbase && (claimedaccess == portaccess::ready || !retry)) return claimedaccess;
    release();
    claimedbase = base;
    int fd = -1;
    via way = via::none;
    claimedaccess = reachbase(base, fd, way);
    if (way == via::ppdev) {
        claimedfd = fd;
    } else if (fd >= 0) {
        close(fd);
    }
    claimedvia = way;
    return claimedaccess;
}

void out(std::uint16_t address, std::uint8_t value)
{
    if (claim(baseof(address), false) != portaccess::ready) return;
    unsigned offset = address - claimedbase;
    if (claimedvia == via::ppdev) {
        unsigned char v = value;
        if (offset == 0) ioctl(claimedfd, PPWDATA, &v);
        if (offset == 2) ioctl(claimedfd, PPWCONTROL, &v);
    }
#ifdef KT63_DIRECTIO
    if (claimedvia == via::direct || claimedvia == via::directall) outb(value, address);
#endif
}

std::uint8_t in(std::uint16_t address)
{
    // An unreachable port reads as a floating bus.
    if (claim(baseof(address), false) != portaccess::ready) return 0xFF;
    unsigned offset = address - claimedbase;
    if (claimedvia == via::ppdev) {
        // The protocol reads the status register only; nothing asks ppdev
        // for the other two.
        unsigned char v = 0xFF;
        if (offset == 1) ioctl(claimedfd, PPRSTATUS, &v);
        return v;
    }
#ifdef KT63_DIRECTIO
    if (claimedvia == via::direct || claimedvia == via::directall) return inb(address);
#endif
    return 0xFF;
}

}  // namespace

portseam realports()
{
    atshutdown(release);
    portseam p;
    p.reach = [](std::uint16_t base) { return claim(base, true); };
    p.ports = [] { return systemports(); };
    p.out = out;
    p.in = in;
    return p;
}
