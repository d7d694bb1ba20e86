#pragma once
// The one record of all state between menu choices, and the sizes of its
// images.
#include <array>
#include <cstdint>

#include "link/prog.h"

inline constexpr std::uint32_t maxdata = 32768;      // the most data an image holds
inline constexpr std::uint32_t buffersize = 32769;   // one more, to tell a file too long

// The images are the record's own arrays: start-up has no memory to obtain,
// so none it could fail to get.
struct appstate {
    std::array<std::uint8_t, buffersize> current{};    // bytes 0 to cursize - 1 are the image
    std::array<std::uint8_t, buffersize> previous{};   // bytes 0 to prevsize - 1 are the former image
    std::uint32_t cursize = 1;
    std::uint32_t prevsize = 1;
    std::int32_t position = 0;      // the viewer's page start, and the loops' counter
    std::int16_t mode = 0;          // the viewer's mode, 0 to 3 (viewer/showpage.h)
    std::int16_t unsaved = 0;       // 1: an EPROM read not saved since
    std::int16_t portnoticed = 0;   // 1: the port setup or the port notice was seen
    ::prog prog;
    std::int16_t pulse = 0;         // programming pulse, ms
};
