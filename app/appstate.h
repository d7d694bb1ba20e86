#pragma once
// The one record of all state between menu choices.
#include <cstdint>
#include <memory>

#include "programmer/prog.h"

inline constexpr std::uint32_t maxdata = 32768;      // the most data an image holds
inline constexpr std::uint32_t buffersize = 32769;   // one more, to tell a file too long

inline constexpr std::int16_t modehex = 0;
inline constexpr std::int16_t modedec = 1;
inline constexpr std::int16_t modeascii = 2;
inline constexpr std::int16_t modecompare = 3;

struct appstate {
    std::unique_ptr<std::uint8_t[]> current;    // bytes 0 to cursize - 1 are the image
    std::unique_ptr<std::uint8_t[]> previous;   // bytes 0 to prevsize - 1 are the former image
    std::uint32_t cursize = 1;
    std::uint32_t prevsize = 1;
    std::int32_t position = 0;      // the viewer's page start, and the loops' counter
    std::int16_t mode = modehex;
    std::int16_t unsaved = 0;       // 1: an EPROM read not saved since
    std::int16_t portnoticed = 0;   // 1: the port setup or the port notice was seen
    ::prog prog;
    std::int16_t pulse = 0;         // programming pulse, ms
};

// Start-up: obtains and fills the buffers and the defaults. False when the
// buffers cannot be had.
bool startup(appstate& st);

// Calibrates, starts up, runs the main loop until the user quits, shuts down;
// the process's exit status.
int runprogram();
