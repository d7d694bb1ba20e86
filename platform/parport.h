#pragma once
// The real parallel ports: a base (0x3BC, 0x378, 0x278 or a card's) is
// resolved at its first access through ppdev (group lp), else direct I/O
// (root, x86), else it
// is unavailable; a port another process holds is unavailable too, never
// waited for. The port in use is brought to rest and released when the
// binding moves to another base and at shut-down.
#include "platform/seams.h"

portseam realports();
