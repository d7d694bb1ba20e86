#include "platform/parport.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define KT63_DIRECTIO 1
#endif

#include "platform/portbases.h"
#include "platform/shutdown.h"

namespace {

enum class via { none, ppdev, direct };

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
        close(fd);
    }
#ifdef KT63_DIRECTIO
    if (claimedvia == via::direct) {
        outb(0, claimedbase);
        outb(0, static_cast<std::uint16_t>(claimedbase + 2));
        ioperm(claimedbase, 3, 0);
    }
#endif
    claimedvia = via::none;
    claimedfd = -1;
    claimedbase = 0;
}

// The ppdev device whose port lies at base, opened and claimed: -1 if none,
// with denied set when such a device exists but may not be opened.
int openppdev(std::uint16_t base, bool& denied)
{
    DIR* d = opendir("/proc/sys/dev/parport");
    if (d == nullptr) return -1;
    int fd = -1;
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, "parport", 7) != 0) continue;
        std::string path = std::string("/proc/sys/dev/parport/") + e->d_name + "/base-addr";
        FILE* f = std::fopen(path.c_str(), "r");
        if (f == nullptr) continue;
        unsigned long addr = 0;
        bool match = std::fscanf(f, "%lu", &addr) == 1 && addr == base;
        std::fclose(f);
        if (!match) continue;
        std::string dev = std::string("/dev/") + e->d_name;
        fd = open(dev.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            denied = errno == EACCES || errno == EPERM;
            continue;
        }
        // PPCLAIM, not PPEXCL: the printer driver may hold the port too.
        if (ioctl(fd, PPCLAIM) != 0) {
            close(fd);
            fd = -1;
            continue;
        }
        break;
    }
    closedir(d);
    return fd;
}

// Resolves base unless it is the one in use; a base found unavailable is tried
// again only when asked (a check before a procedure), not at every access.
portaccess claim(std::uint16_t base, bool retry)
{
    if (base == claimedbase && (claimedaccess == portaccess::ready || !retry)) return claimedaccess;
    release();
    claimedbase = base;
    bool denied = false;
    int fd = openppdev(base, denied);
    if (fd >= 0) {
        claimedfd = fd;
        claimedvia = via::ppdev;
        return claimedaccess = portaccess::ready;
    }
#ifdef KT63_DIRECTIO
    if (ioperm(base, 3, 1) == 0) {
        claimedvia = via::direct;
        return claimedaccess = portaccess::ready;
    }
    if (errno == EPERM) denied = true;
#endif
    return claimedaccess = denied ? portaccess::denied : portaccess::nodevice;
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
    if (claimedvia == via::direct) outb(value, address);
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
    if (claimedvia == via::direct) return inb(address);
#endif
    return 0xFF;
}

}  // namespace

portseam realports()
{
    atshutdown(release);
    portseam p;
    p.reach = [](std::uint16_t base) { return claim(base, true); };
    p.out = out;
    p.in = in;
    return p;
}
