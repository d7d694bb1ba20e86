#pragma once
// The way to a port base and the reason it is unavailable, chosen from the
// system's answer to each step, so that the choice can be tried on answers
// other than this machine's.
#include <functional>

#include "platform/seams.h"

// One step's answer: done, refused to this account, nothing there, held by
// another process, beyond what the step can reach, refused by the kernel
// whoever asks (lockdown), or a step this system does not have.
enum class answer { ok, refused, absent, held, beyond, locked, unsupported };

struct portsteps {
    std::function<answer()> open;          // the ppdev node of the port at the base
    std::function<answer()> lock;          // the node, against our own other processes
    std::function<answer()> claimalone;    // PPEXCL, then PPCLAIM
    std::function<bool()> otherppdev;      // another ppdev user is registered on the port
    std::function<answer()> claimshared;   // the node opened anew and locked, a claim bounded in time
    std::function<answer()> direct;        // ioperm on the three registers
    std::function<answer()> directall;     // iopl(3), where ioperm cannot reach the base
};

// How a base is reached: ppdev, ioperm, or iopl.
enum class via { none, ppdev, direct, directall };

portaccess chooseport(const portsteps& steps, via& way);
