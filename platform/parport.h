#pragma once
// The real parallel ports: a base (0x3BC, 0x378, 0x278 or a card's) is
// resolved when the binding reaches it, through ppdev (group lp), else direct
// I/O (root, x86), else it is unavailable; a port another process holds is
// unavailable too, never waited for. The accesses go to the port reached
// last, which is brought to rest and released when another base is reached
// and at shut-down.
#include <cstdint>
#include <vector>

#include "platform/seams.h"

portseam realports();

// What only root can have for each base a run may reach, taken now for a run
// about to become the user who ran sudo: the system's ppdev node there,
// opened, or else its registers, granted to direct I/O. The claims take
// them later, as that user.
void takeports(const std::vector<std::uint16_t>& bases);
