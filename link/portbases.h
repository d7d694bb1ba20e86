#pragma once
// The I/O bases of the three parallel ports, by port number: each port has its
// data, status and control registers at base, base + 1 and base + 2. Port 2
// may stand for a card elsewhere in the I/O space, named on the command line;
// its base is set once at start-up, before any port is used, and holds for
// the whole run.
#include <array>
#include <cstdint>

// Where a PC's own ports sit.
inline constexpr std::array<std::uint16_t, 3> portbases = {0x3BC, 0x378, 0x278};

// The base the run starts on: port 2 at a card's base, or, for one of the
// three above, that port with port 2 left at 0x378.
void setstartbase(std::uint16_t base);
std::uint16_t startbase();

// The base of port n, 1 to 3.
std::uint16_t portbase(int n);

// The number of the port at base: 1 and 3 for theirs, 2 for any other.
int portnumberof(std::uint16_t base);

// The base whose registers hold address; the address itself when it belongs
// to none of them.
std::uint16_t baseof(std::uint16_t address);
