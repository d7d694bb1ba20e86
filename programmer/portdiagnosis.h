#pragma once
// Why the bound port cannot be driven, decided once: the menu says it in
// French (programmer/portready), the commands in English (cli/portcheck).
#include <cstdint>
#include <vector>

#include "link/prog.h"

enum class portfault {
    none,        // the port can be driven
    refused,     // the system refuses it to this account
    busy,        // another program holds it
    nodriver,    // the system has a port there, but not its ppdev driver
    elsewhere,   // the system has ports, none there
    noport,      // the system has no port at all
    lockdown,    // the kernel refuses direct I/O whoever asks
    noportio,    // the system has no direct I/O
};

struct portdiagnosis {
    portfault fault = portfault::none;
    std::uint16_t base = 0;
    systemport there{};              // nodriver: the system's port at base
    std::vector<systemport> known;   // elsewhere, lockdown, noportio: the system's ports, in order
};

// What reaching the bound port gives: the port is reached once, and nothing
// is driven.
portdiagnosis diagnose(prog& port);

// The same for access a, already had, at base; the system's ports are asked
// for only where no port could be had there.
portdiagnosis diagnose(portaccess a, std::uint16_t base);
