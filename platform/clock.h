#pragma once
// The real clock: monotonic sleeps that never end early, the monotonic time
// that times the short wait, and the time of day.
#include "platform/seams.h"

clockseam realclock();
