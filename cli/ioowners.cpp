/*
 * Decides whether the three I/O addresses from a base on may be driven as a port, and gives the
 * reason when not; an empty string means yes. The table of system registers is asked first, then
 * whether the region list shows real addresses, then the owner of each address. For that last step
 * ownerof picks the innermost region and holderof sorts its owner's text into a kind, on which
 * notaport decides.
 */
#include "cli/ioowners.h"

#include <algorithm>
#include <cstdint>

#include "cli/messages.h"
#include "link/portbases.h"
#include "text/printable.h"

namespace {

// Registers of the PC itself that /proc/ioports does not list: the innermost
// region there is a bare bus window, so no owner gives them away.
struct systemregister {
    unsigned long address;
    const char* what;
};
constexpr systemregister systemregisters[] = {
    {0x92, "System Control Port A, whose bit 0 resets the machine"},
    {0xB2, "the SMI command port, whose writes call the firmware"},
    {0xB3, "the SMI status port"},
    {0xCF9, "the reset control register"},
};

// Lower case only, and an empty string is refused, so a missing field does not pass as a number.
bool hexdigits(std::string_view s)
{
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return !s.empty();
}

// A PCI function's address as the kernel writes it: domain (four hex digits
// or more), bus, device and function, "0000:05:00.0".
bool pciaddress(std::string_view s)
{
    std::size_t colon = s.find(':');
    // After the domain exactly eight characters must follow, as in ":05:00.0": for "0000:05:00.0"
    // the colon is at 4 and the size is 12. This also keeps every index into tail within range.
    if (colon == std::string_view::npos || colon < 4 || s.size() != colon + 8) return false;
    std::string_view tail = s.substr(colon);
    return hexdigits(s.substr(0, colon)) && tail[0] == ':' && hexdigits(tail.substr(1, 2)) && tail[3] == ':' &&
           hexdigits(tail.substr(4, 2)) && tail[6] == '.' && tail[7] >= '0' && tail[7] <= '7';
}

std::string hex(unsigned long a)
{
    // Only the low 16 bits are shown, so the address must not exceed 0xFFFF to be named rightly.
    return porttext(static_cast<std::uint16_t>(a));
}

// Only the exact base counts: 0x379 is not one, though it lies within the three addresses of
// 0x378.
bool pcbase(unsigned long base)
{
    return std::find(portbases.begin(), portbases.end(), base) != portbases.end();
}

// The system register among the three, or none.
const systemregister* systemsown(unsigned long base)
{
    for (const systemregister& r : systemregisters) {
        // Any overlap counts, not just the base: 0x90 covers 0x90 to 0x92 and so meets 0x92. Where
        // two registers are met, as from 0xB1, the first in the table is named.
        if (r.address >= base && r.address < base + 3) return &r;
    }
    return nullptr;
}

// How Linux names a port that no driver has found, for a refusal.
std::string howtoname(unsigned long base)
{
    return "for a port there, have the kernel name it (as root: modprobe parport_pc io=" + hex(base) +
           " irq=none), then use its /dev/parportN or its base";
}

}   // namespace

std::string ownerof(const std::vector<ioregion>& regions, unsigned long address)
{
    const ioregion* inner = nullptr;
    for (const ioregion& r : regions) {
        // Both bounds are inclusive. A deeper region wins over the one around it, so a port inside
        // a bus window is the port's; at equal depth the first listed stays.
        if (address >= r.first && address <= r.last && (inner == nullptr || r.depth > inner->depth)) inner = &r;
    }
    return inner != nullptr ? inner->owner : "";
}

holder holderof(std::string_view owner)
{
    constexpr std::string_view port = "parport", bus = "PCI Bus ";
    if (owner.empty()) return holder::none;
    if (owner.starts_with(port)) return holder::port;
    if (pciaddress(owner)) return holder::card;
    // Something must follow the prefix; the bare prefix falls to other, which is refused.
    if (owner.size() > bus.size() && owner.starts_with(bus)) return holder::window;
    return holder::other;
}

bool addressed(const std::vector<ioregion>& regions)
{
    // Linux shows an account without the privilege every range as zeros, so one nonzero end proves
    // the addresses real. An empty list counts as hidden too.
    return std::any_of(regions.begin(), regions.end(), [](const ioregion& r) { return r.last != 0; });
}

std::string notaport(const iolist& list, unsigned long base)
{
    // Comes before the list is consulted, so these registers are refused even when the addresses
    // are hidden.
    if (const systemregister* r = systemsown(base); r != nullptr) return hex(r->address) + " is " + r->what;
    const std::string name = printable(list.name);
    if (!addressed(list.regions)) {
        if (pcbase(base)) return "";
        return name +
               " shows this account no addresses, so only a PC's own bases (0x3BC, 0x378, 0x278) and the "
               "ports the kernel names are taken; as root, the base is judged by its region";
    }
    unsigned long unclaimed = 0;
    bool free = false;
    for (unsigned long a = base; a < base + 3; ++a) {
        std::string owner = ownerof(list.regions, a);
        switch (holderof(owner)) {
        // Refuses at once, even for a PC's own base and even if an earlier address was unclaimed.
        case holder::other: return hex(a) + " belongs to " + printable(owner) + " (" + name + ")";
        case holder::window:
        case holder::none:
            // Keeps the first unclaimed address for the message: if a card holds 0xD010 and 0xD011
            // but 0xD012 has only a bus window, 0xD012 is named.
            if (!free) unclaimed = a;
            free = true;
            break;
        case holder::port:
        case holder::card: break;
        }
    }
    // A PC's own base passes with addresses unclaimed; any other base needs all three held by a
    // port or a card.
    if (!free || pcbase(base)) return "";
    return "no device claims " + hex(unclaimed) + " (" + name + "); " + howtoname(base);
}
