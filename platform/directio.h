#pragma once
// The direct I/O back end: inb and outb on a base's three registers, opened by
// ioperm, or by iopl(3) where ioperm cannot reach the base. Needs root; on a
// machine without port I/O instructions every step finds nothing there.
#include <cstdint>

#include "platform/backend.h"
#include "platform/portchoice.h"

// The direct steps of a claim of the port at base.
void directsteps(portsteps& steps, std::uint16_t base);

// Asks for the base's registers now, while the process is root, for a run
// that is about to become the user who ran sudo: the grant outlives the
// change, and the claim takes what was answered here. A release then leaves
// the grant, which could not be had again.
void grantdirect(std::uint16_t base);

// The answer of an ioperm or iopl that failed with err; kernelrefuses: the
// kernel would refuse it whoever asked (its lockdown is on, or the process
// has CAP_SYS_RAWIO and was refused all the same).
answer permitanswer(int err, bool kernelrefuses);

// Over the three registers that ioperm opened, and over the whole I/O space
// that iopl opened.
extern const backend directio;
extern const backend directioall;
