#pragma once
// The two runs over the wire, the same for the menu and the command line: one
// loop each, so that both faces make the same register accesses. How the
// progress is shown is the caller's.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/seams.h"
#include "state/appstate.h"

// Told after each byte, with the number of bytes done.
using byteprogress = std::function<void(std::uint32_t done)>;

// Reads cursize bytes of the chip in the reader socket into current, from its
// first address. position runs the loop and is left at cursize.
void readchip(appstate& st, const byteprogress& after);

// What a programming run learnt of its pulses.
struct pulserun {
    priority at = priority::normal;      // the policy the run had
    std::vector<std::int64_t> lengths;   // each pulse's, ns, in address order; -1 where not timed
};

// Programs the first cursize bytes of current into the chip of the
// programmer socket, from the address its counter has at power on; pulse is
// set before each byte. position runs the loop and is left at cursize. The
// run takes the real-time priority where the process may, and gives it back
// before it returns.
pulserun programchip(appstate& st, const byteprogress& after);
