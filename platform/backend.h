#pragma once
// A claimed port's way to its registers: one table for each back end, chosen
// once when the port is claimed. The release runs in the way out, from a
// signal handler too: it reads only plain globals and makes only system calls.
#include <cstdint>

struct backend {
    void (*out)(unsigned reg, std::uint8_t value);   // reg 0 data, 1 status, 2 control
    std::uint8_t (*in)(unsigned reg);
    void (*release)();                               // data and control to 0, then the port let go
};
