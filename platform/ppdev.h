#pragma once
// The ppdev back end: a port through its /dev/parportN node, claimed alone, or
// shared with a driver that lets it go between jobs (lp). Needs the group lp.
#include <cstdint>

#include "platform/backend.h"
#include "platform/portchoice.h"

// The ppdev steps of a claim of the port at base. The node they open stays
// open, claimed or not, until the claim takes it or drops it.
void ppdevsteps(portsteps& steps, std::uint16_t base);

// Closes the node of a claim that did not take it.
void dropnode();

// Opens the node of the system's port at base now, while the process is
// root, for a run that is about to become the user who ran sudo, who may not
// open it: the claims take it and their releases keep it open. False where
// the system has no node there.
bool keepnode(std::uint16_t base);

// Over the claimed node; its release lets the port and the node go.
extern const backend ppdev;
