#pragma once
// The I/O bases of the three parallel ports a PC may have, by port number: each
// port has its data, status and control registers at base, base + 1 and
// base + 2.
#include <array>
#include <cstdint>

inline constexpr std::array<std::uint16_t, 3> portbases = {0x3BC, 0x378, 0x278};

// The base whose registers hold address; the address itself when it belongs
// to none of them.
constexpr std::uint16_t baseof(std::uint16_t address)
{
    for (std::uint16_t b : portbases) {
        if (address >= b && address <= b + 2) return b;
    }
    return address;
}
