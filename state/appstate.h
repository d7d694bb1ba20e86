#pragma once
// The one record of all state between menu choices, and the sizes of its
// images.
#include <cstdint>
#include <memory>

#include "link/prog.h"

inline constexpr std::uint32_t maxdata = 32768;      // the most data an image holds
inline constexpr std::uint32_t buffersize = 32769;   // one more, to tell a file too long

struct appstate {
    std::unique_ptr<std::uint8_t[]> current;    // bytes 0 to cursize - 1 are the image
    std::unique_ptr<std::uint8_t[]> previous;   // bytes 0 to prevsize - 1 are the former image
    std::uint32_t cursize = 1;
    std::uint32_t prevsize = 1;
    std::int32_t position = 0;      // the viewer's page start, and the loops' counter
    std::int16_t mode = 0;          // the viewer's mode, 0 to 3 (viewer/showpage.h)
    std::int16_t unsaved = 0;       // 1: an EPROM read not saved since
    std::int16_t portnoticed = 0;   // 1: the port setup or the port notice was seen
    ::prog prog;
    std::int16_t pulse = 0;         // programming pulse, ms
};
