#pragma once
// The real clock: monotonic sleeps that never end early, the monotonic time
// that times the short wait, and the time of day.
#include <cstdint>

#include "platform/seams.h"

clockseam realclock();

// Sleeps ms milliseconds on the clock in force.
void sleepms(std::uint16_t ms);
