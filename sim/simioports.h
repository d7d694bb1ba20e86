#pragma once
// The I/O regions of the PC kt63soft-sim stands for, in /proc/ioports' form:
// a --port base is judged against them, not against the machine it runs on,
// so that a base is taken or refused alike everywhere. A PCI card's region
// is at 0xD010; 0x92 and 0xB2, the system's own, are listed nowhere, as on a
// real PC.
#include <string_view>

extern const std::string_view simioports;

// What its refusals call the list.
inline constexpr const char* simioportsname = "the simulated PC's /proc/ioports";
