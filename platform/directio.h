#pragma once
// The direct I/O back end: inb and outb on a base's three registers, opened by
// ioperm, or by iopl(3) where ioperm cannot reach the base. Needs root; on a
// machine without port I/O instructions every step finds nothing there.
#include <cstdint>

#include "platform/backend.h"
#include "platform/portchoice.h"

// The direct steps of a claim of the port at base.
void directsteps(portsteps& steps, std::uint16_t base);

// Over the three registers that ioperm opened, and over the whole I/O space
// that iopl opened.
extern const backend directio;
extern const backend directioall;
