#pragma once
// The real clock: monotonic sleeps that never end early, and the time of day.
#include "platform/seams.h"

clockseam realclock();
