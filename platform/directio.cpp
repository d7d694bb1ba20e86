#include "platform/directio.h"

#include <cerrno>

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
    permit(iobase, 0);
}

void releaseall()
{
    rest();
    permitall(0);
}

}  // namespace

const backend directio{out, in, release};
const backend directioall{out, in, releaseall};

void directsteps(portsteps& steps, std::uint16_t base)
{
    iobase = base;
    // Debian's 6.1 kernel, tried in a QEMU guest with a port at 0xD010: as
    // root, ioperm opens any three ports up to 0xFFFF (its bitmap has spanned
    // the whole I/O space since Linux 2.6.8) and fails with EINVAL past it;
    // other accounts get EPERM from ioperm and iopl alike. iopl(3) opens every
    // port, so it is taken only where ioperm says the base is beyond its
    // bitmap, as kernels before 2.6.8 did above 0x3FF.
    steps.direct = [base] {
        if (permit(base, 1) == 0) return answer::ok;
        if (errno == EPERM) return answer::refused;
        if (errno == EINVAL) return answer::beyond;
        return answer::absent;
    };
    steps.directall = [] {
        if (permitall(3) == 0) return answer::ok;
        if (errno == EPERM) return answer::refused;
        return answer::absent;
    };
}
