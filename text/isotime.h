#pragma once
// A moment as ISO 8601 writes local time, with its offset from UTC:
// 2026-12-22T14:03:07+01:00. Written into a buffer of fixed size, so that a
// signal handler may write one too.
#include <cstddef>
#include <cstdint>

// The characters of one, without a terminating zero.
inline constexpr std::size_t isotimelength = 25;

// seconds since the epoch (UTC), shown offset seconds east of UTC (negative:
// west), into out. Years before 0 or after 9999 are not shown rightly.
void isotime(std::int64_t seconds, std::int32_t offset, char (&out)[isotimelength]);
