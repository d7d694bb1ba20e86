#include "platform/directio.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/owned.h"

// The one place that knows whether this machine has port I/O instructions.
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>

namespace {

int permit(std::uint16_t base, int on)
{
    return ioperm(base, 3, on);
}

int permitall(int level)
{
    return iopl(level);
}

void outbyte(std::uint16_t address, std::uint8_t value)
{
    outb(value, address);
}

std::uint8_t inbyte(std::uint16_t address)
{
    return inb(address);
}

}  // namespace
#else
namespace {

int permit(std::uint16_t, int)
{
    errno = ENOSYS;
    return -1;
}

int permitall(int)
{
    errno = ENOSYS;
    return -1;
}

void outbyte(std::uint16_t, std::uint8_t) {}

std::uint8_t inbyte(std::uint16_t)
{
    return 0xFF;
}

}  // namespace
#endif

namespace {

// The base of the claim, in a plain global for the way out.
volatile std::uint16_t iobase = 0;
// Its grant was had as root, before the change of user: kept at the release.
volatile int grantkept = 0;

// What root was answered for each base of the run, in fixed storage; all:
// iopl's answer, where ioperm could not reach the base.
struct grant {
    std::uint16_t base = 0;
    answer got = answer::absent;
    answer all = answer::absent;
};
grant grants[4];
int grantcount = 0;

const grant* grantof(std::uint16_t base)
{
    for (int i = 0; i < grantcount; ++i) {
        if (grants[i].base == base) return &grants[i];
    }
    return nullptr;
}

std::uint16_t address(unsigned reg)
{
    return static_cast<std::uint16_t>(iobase + reg);
}

void out(unsigned reg, std::uint8_t value)
{
    outbyte(address(reg), value);
}

std::uint8_t in(unsigned reg)
{
    return inbyte(address(reg));
}

void rest()
{
    outbyte(address(0), 0);
    outbyte(address(2), 0);
}

void release()
{
    rest();
    if (!grantkept) permit(iobase, 0);
}

void releaseall()
{
    rest();
    if (!grantkept) permitall(0);
}

// The kernel's lockdown, where securityfs shows it: "[none] integrity
// confidentiality" while it is off.
bool lockeddown()
{
    ownedfile f(std::fopen("/sys/kernel/security/lockdown", "re"));
    char text[128] = {};
    if (f == nullptr || std::fgets(text, sizeof text, f.get()) == nullptr) return false;
    return std::strstr(text, "[none]") == nullptr && std::strchr(text, '[') != nullptr;
}

bool rawio()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_TO_INDEX(CAP_SYS_RAWIO)].effective & CAP_TO_MASK(CAP_SYS_RAWIO)) != 0;
}

// The answer of the ioperm or iopl that just failed.
answer failure()
{
    int err = errno;
    return permitanswer(err, err == EPERM && (rawio() || lockeddown()));
}

answer permitbase(std::uint16_t base)
{
    if (const grant* g = grantof(base)) return g->got;
    return permit(base, 1) == 0 ? answer::ok : failure();
}

answer permitspace(std::uint16_t base)
{
    if (const grant* g = grantof(base)) return g->all;
    return permitall(3) == 0 ? answer::ok : failure();
}

}  // namespace

const backend directio{out, in, release};
const backend directioall{out, in, releaseall};

answer permitanswer(int err, bool kernelrefuses)
{
    switch (err) {
    case EPERM: return kernelrefuses ? answer::locked : answer::refused;
    case EINVAL: return answer::beyond;
    case ENOSYS: return answer::unsupported;
    default: return answer::absent;
    }
}

void grantdirect(std::uint16_t base)
{
    if (grantof(base) != nullptr || grantcount == static_cast<int>(std::size(grants))) return;
    grant g;
    g.base = base;
    g.got = permit(base, 1) == 0 ? answer::ok : failure();
    if (g.got == answer::beyond) g.all = permitall(3) == 0 ? answer::ok : failure();
    grants[grantcount++] = g;
}

void directsteps(portsteps& steps, std::uint16_t base)
{
    iobase = base;
    grantkept = grantof(base) != nullptr;
    // Debian's 6.1 kernel, tried in a QEMU guest with a port at 0xD010: as
    // root, ioperm opens any three ports up to 0xFFFF (its bitmap has spanned
    // the whole I/O space since Linux 2.6.8) and fails with EINVAL past it;
    // other accounts get EPERM from ioperm and iopl alike, and so does root
    // under the kernel's lockdown. iopl(3) opens every port, so it is taken
    // only where ioperm says the base is beyond its bitmap, as kernels before
    // 2.6.8 did above 0x3FF.
    steps.direct = [base] { return permitbase(base); };
    steps.directall = [base] { return permitspace(base); };
}
