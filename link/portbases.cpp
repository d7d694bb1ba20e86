/*
 * Maps port numbers to I/O bases and back; only port 2 can move.
 */
#include "link/portbases.h"

namespace {

std::uint16_t cardbase = portbases[1];
std::uint16_t firstbase = portbases[1];

}  // namespace

void setstartbase(std::uint16_t base)
{
    firstbase = base;
    // 0x3BC and 0x278 leave port 2 at 0x378; another base, say 0x300, becomes port 2's.
    cardbase = base == portbases[0] || base == portbases[2] ? portbases[1] : base;
}

std::uint16_t startbase()
{
    return firstbase;
}

std::uint16_t portbase(int n)
{
    return n == 2 ? cardbase : portbases[static_cast<std::size_t>(n - 1)];
}

int portnumberof(std::uint16_t base)
{
    if (base == portbases[0]) return 1;
    if (base == portbases[2]) return 3;
    return 2;
}

std::uint16_t baseof(std::uint16_t address)
{
    // With port 2 at 0x378, address 0x37A gives 0x378.
    for (int n = 1; n <= 3; ++n) {
        int b = portbase(n);
        if (address >= b && address <= b + 2) return static_cast<std::uint16_t>(b);
    }
    return address;
}
