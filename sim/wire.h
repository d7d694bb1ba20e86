#pragma once
// The KT63's side of the wire, as the simulated device understands it. Written
// apart from the program's own names on purpose: the simulator is the
// independent check of the protocol, so a wrong value in one shows against the
// other.
#include <cstdint>

namespace kt63wire {

inline constexpr std::uint16_t devicebase = 0x378;   // where the device hangs unless another is given: port number 2

// Data register.
inline constexpr std::uint8_t selectmask = 0x07;   // which bit of the byte goes to status
inline constexpr std::uint8_t resetbit = 0x40;     // the reader's address counter to 0
inline constexpr std::uint8_t advancebit = 0x20;   // the reader's address counter on by one

// Control register.
inline constexpr std::uint8_t pulse = 0x03;   // programming pulse; data latched at its start
inline constexpr std::uint8_t light = 0x02;   // the test light
inline constexpr std::uint8_t off = 0x00;     // ends a pulse, light off

// Status register.
inline constexpr std::uint8_t bitline = 0x40;   // the selected bit; the others float

}  // namespace kt63wire
