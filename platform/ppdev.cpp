#include "platform/ppdev.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/sysports.h"

namespace {

// The node of the claim: a plain int, no owner, since the way out closes it
// from a signal handler.
volatile int nodefd = -1;

// The parportN whose port lies at base, or "" if the system knows none.
std::string portat(std::uint16_t base)
{
    for (const systemport& p : systemports()) {
        if (p.base == base) return "parport" + std::to_string(p.number);
    }
    return "";
}

answer opennode(const std::string& port)
{
    if (port.empty()) return answer::absent;
    nodefd = open(("/dev/" + port).c_str(), O_RDWR | O_CLOEXEC);
    if (nodefd >= 0) return answer::ok;
    return errno == EACCES || errno == EPERM ? answer::refused : answer::absent;
}

answer locknode()
{
    if (flock(nodefd, LOCK_EX | LOCK_NB) == 0) return answer::ok;
    // A file system without locks leaves only the claim to guard the port.
    return errno == EWOULDBLOCK ? answer::held : answer::ok;
}

answer claimalone()
{
    return ioctl(nodefd, PPEXCL) == 0 && ioctl(nodefd, PPCLAIM) == 0 ? answer::ok : answer::held;
}

void wakeclaim(int) {}

// PPCLAIM sleeps interruptibly while another holds the port: a timer's signal
// ends the wait. The timer repeats, in case its first signal comes before the
// sleep begins.
answer boundedclaim()
{
    struct sigaction wake {}, former {};
    wake.sa_handler = wakeclaim;
    sigemptyset(&wake.sa_mask);
    sigaction(SIGALRM, &wake, &former);
    itimerval bound{{0, 100000}, {1, 0}};
    setitimer(ITIMER_REAL, &bound, nullptr);
    int r = ioctl(nodefd, PPCLAIM);
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &former, nullptr);
    return r == 0 ? answer::ok : answer::held;
}

answer claimshared(const std::string& port)
{
    // PPEXCL stays set on a node opened with it: open it anew. Another of
    // ours that locks the node in between wins it.
    int shared = open(("/dev/" + port).c_str(), O_RDWR | O_CLOEXEC);
    if (shared < 0) return answer::held;
    close(nodefd);
    nodefd = shared;
    if (locknode() != answer::ok) return answer::held;
    return boundedclaim();
}

void out(unsigned reg, std::uint8_t value)
{
    unsigned char v = value;
    if (reg == 0) ioctl(nodefd, PPWDATA, &v);
    if (reg == 2) ioctl(nodefd, PPWCONTROL, &v);
}

std::uint8_t in(unsigned reg)
{
    // The protocol reads the status register only; nothing asks ppdev for
    // the other two.
    unsigned char v = 0xFF;
    if (reg == 1) ioctl(nodefd, PPRSTATUS, &v);
    return v;
}

void release()
{
    int fd = nodefd;
    unsigned char zero = 0;
    ioctl(fd, PPWDATA, &zero);
    ioctl(fd, PPWCONTROL, &zero);
    ioctl(fd, PPRELEASE);
    close(fd);   // and with it the lock
    nodefd = -1;
}

}  // namespace

const backend ppdev{out, in, release};

void ppdevsteps(portsteps& steps, std::uint16_t base)
{
    std::string port = portat(base);
    steps.open = [port] { return opennode(port); };
    steps.lock = locknode;
    steps.claimalone = claimalone;
    steps.otherppdev = [port] { return ppdevregistered(port); };
    steps.claimshared = [port] { return claimshared(port); };
}

void dropnode()
{
    if (nodefd >= 0) close(nodefd);
    nodefd = -1;
}
