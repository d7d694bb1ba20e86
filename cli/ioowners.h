#pragma once
// Whose I/O addresses are whose, and whether direct I/O at a base's three
// registers could reach anything but a parallel port. Direct I/O into
// another device's registers can reset the machine: so can 0x92, System
// Control Port A, which the kernel lists nowhere, so the system's own
// registers are known here.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ioports.h"

// The owner of the innermost region that holds address; "" where none does.
std::string ownerof(const std::vector<ioregion>& regions, unsigned long address);

// What a region's owner is to a port: a parallel port's (parport0), a PCI
// device's own (0000:05:00.0, a card), a bus window no device has (PCI Bus
// 0000:00), no region at all, or another device's.
enum class holder { port, card, window, none, other };
holder holderof(std::string_view owner);

// Whether the regions show their addresses: an ordinary user reads every one
// as 0000-0000, and a list that cannot be read has none.
bool addressed(const std::vector<ioregion>& regions);

// The regions a base is judged against, and the name the refusals give them.
struct iolist {
    std::vector<ioregion> regions;
    std::string name;
};

// Why direct I/O at base, base + 1 and base + 2 could reach what is no
// parallel port's, as one line; "" where each register lies in a parallel
// port's region or a PCI device's own, or base is one of a PC's own bases
// that no other device claims. Where the regions show no addresses, only a
// PC's own bases are taken.
std::string notaport(const iolist& list, unsigned long base);
