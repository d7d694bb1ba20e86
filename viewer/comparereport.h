#pragma once
// The report shown on the way into the comparison mode: sizes, the count of
// differing bytes, the blank-chip notice and the legend of the marks.
#include <cstdint>

#include "state/appstate.h"

constexpr std::uint32_t minsize(std::uint32_t a, std::uint32_t b)
{
    return a < b ? a : b;
}

// Compares the first minsize(cursize, prevsize) bytes, counting through
// position, which is left at that number: the comparison page then starts
// there.
void comparereport(appstate& st);
