#pragma once
// The pulses of a programming run as the command tells them: the figures in
// its result, and a note for each pulse that ran long.
#include <cstdint>
#include <string>

#include "programmer/chiploops.h"

// The data sheets allow 5 % over the 50 ms; past 55 ms a pulse is named.
inline constexpr std::int64_t goodpulsens = 52'500'000;
inline constexpr std::int64_t longpulsens = 55'000'000;

// "pulses: median 50.08 ms, longest 50.42 ms, none past 52.5 ms, at
// SCHED_FIFO": the middle and the longest of the timed pulses, how many ran
// past 52.5 ms, the priority of the run.
std::string pulseresult(const pulserun& run);

// A line for each pulse past 55 ms, with its address (the first 16, then how
// many more), and, where the run had the normal priority, what would keep
// them short; empty where none ran so long.
std::string pulsenotes(const pulserun& run);
