#pragma once
// One page of the image in one of the four view modes.
#include <cstdint>

inline constexpr std::int16_t modehex = 0;
inline constexpr std::int16_t modedec = 1;
inline constexpr std::int16_t modeascii = 2;
inline constexpr std::int16_t modecompare = 3;

inline constexpr std::uint32_t pagesize = 128;   // 16 lines of 8 bytes

// Writes the page that begins at start (brought into the image: negative gives
// the first page, too close to the end gives the last one) and returns the
// start it used. Reads only current[0 .. cursize - 1] and, in the comparison
// mode, previous[0 .. prevsize - 1]. The last line is left open for the
// caller's next write.
std::int32_t showpage(std::int32_t start, std::int16_t mode, const std::uint8_t* current, std::uint32_t cursize,
                      const std::uint8_t* previous, std::uint32_t prevsize);
