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
#include <iterator>
#include <string>

#include "platform/sysports.h"

namespace {

// The node of the claim: a plain int, no owner, since the way out closes it
// from a signal handler.
volatile int nodefd = -1;
// It is a kept node: the release lets the port and the lock go, not the node.
volatile int nodekept = 0;

// Nodes opened as root for a run that then became the user who ran sudo, by
// base, in fixed storage. Two each: PPEXCL stays set on a node, so a shared
// claim needs a node of its own.
struct keptnode {
    std::uint16_t base = 0;
    int alone = -1;
    int shared = -1;
};
keptnode kept[4];
int keptcount = 0;

const keptnode* keptat(std::uint16_t base)
{
    for (int i = 0; i < keptcount; ++i) {
        if (kept[i].base == base) return &kept[i];
    }
    return nullptr;
}

// Lets the claim's node go: closed, or unlocked and kept.
void letnodego()
{
    int fd = nodefd;
    if (fd < 0) return;
    if (nodekept) flock(fd, LOCK_UN);
    else close(fd);   // and with it the lock
    nodefd = -1;
}

// The parportN whose port lies at base, or "" if the system knows none.
std::string portat(std::uint16_t base)
{
    for (const systemport& p : systemports()) {
        if (p.base == base) return "parport" + std::to_string(p.number);
    }
    return "";
}

answer opennode(const std::string& port, std::uint16_t base)
{
    if (port.empty()) return answer::absent;
    const keptnode* k = keptat(base);
    nodekept = k != nullptr;
    if (k != nullptr) {
        nodefd = k->alone;
        return answer::ok;
    }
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

answer claimshared(const std::string& port, std::uint16_t base)
{
    // PPEXCL stays set on a node opened with it: open it anew, or take the
    // kept one. Another of ours that locks the node in between wins it.
    const keptnode* k = nodekept ? keptat(base) : nullptr;
    int shared = k != nullptr ? k->shared : open(("/dev/" + port).c_str(), O_RDWR | O_CLOEXEC);
    if (shared < 0) return answer::held;
    letnodego();
    nodekept = k != nullptr;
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
    letnodego();
}

}  // namespace

const backend ppdev{out, in, release};

void ppdevsteps(portsteps& steps, std::uint16_t base)
{
    std::string port = portat(base);
    steps.open = [port, base] { return opennode(port, base); };
    steps.lock = locknode;
    steps.claimalone = claimalone;
    steps.otherppdev = [port] { return ppdevregistered(port); };
    steps.claimshared = [port, base] { return claimshared(port, base); };
}

void dropnode()
{
    letnodego();
}

bool keepnode(std::uint16_t base)
{
    std::string port = portat(base);
    if (port.empty() || keptat(base) != nullptr || keptcount == static_cast<int>(std::size(kept))) return false;
    std::string node = "/dev/" + port;
    keptnode k;
    k.base = base;
    k.alone = open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (k.alone < 0) return false;
    k.shared = open(node.c_str(), O_RDWR | O_CLOEXEC);
    kept[keptcount++] = k;
    return true;
}
