#pragma once
// Whose I/O addresses are whose: the innermost region of the kernel's list
// that holds an address, and whether a parallel port may lie there. Direct
// I/O into another device's registers (the keyboard controller, PCI
// configuration) can reset the machine.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ioports.h"

// The owner of the innermost region that holds address; "" where none does.
std::string ownerof(const std::vector<ioregion>& regions, unsigned long address);

// Whether a port's registers may lie in a region of owner's: a parallel
// port's, a PCI device's own (a card no other driver has claimed), or a bus
// window that no device has.
bool portmaylie(std::string_view owner);
