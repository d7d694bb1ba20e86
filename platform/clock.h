#pragma once
// The real clock: monotonic sleeps that never end early, the monotonic time
// that times the short wait, and the time of day.
#include <cstdint>

#include "platform/seams.h"

clockseam realclock();

// The time of day as a log records it: seconds since the epoch, and the
// local offset from UTC then, in seconds east.
struct walltime {
    std::int64_t seconds = 0;
    std::int32_t offset = 0;
};
walltime wallnow();

// Sleeps ms milliseconds on the clock in force.
void sleepms(std::uint16_t ms);
