#pragma once
// The two runs over the wire, the same for the menu and the command line: one
// loop each, so that both faces make the same register accesses. How the
// progress is shown is the caller's.
#include <cstdint>
#include <functional>

#include "state/appstate.h"

// Told after each byte, with the number of bytes done.
using byteprogress = std::function<void(std::uint32_t done)>;

// Reads cursize bytes of the chip in the reader socket into current, from its
// first address. position runs the loop and is left at cursize.
void readchip(appstate& st, const byteprogress& after);

// Programs the first cursize bytes of current into the chip of the
// programmer socket, from the address its counter has at power on; pulse is
// set before each byte. position runs the loop and is left at cursize.
void programchip(appstate& st, const byteprogress& after);
