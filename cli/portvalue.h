#pragma once
// A --port value: a device (/dev/parportN), resolved through the system's
// list of ports, or an I/O address, judged against the system's I/O regions.
// Where they are looked up is a parameter, so that tests and kt63soft-sim
// can stand their own in.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ioports.h"
#include "platform/sysports.h"

// How a --port value is written, for the refusals that say it.
inline constexpr std::string_view portforms = "--port=/dev/parportN or --port=ADDRESS (0xD010, 53264)";

// Where a value is looked up: the system's ports under root, and its I/O
// regions in the file ioports or, where iotext is set, in that text of the
// file's form, which the refusals call ioports all the same.
struct portlookup {
    std::string root = parportroot;
    std::string ioports = ioportsfile;
    std::string_view iotext;
};

// The base that value names, set in base; or why it cannot be a port's, one
// line for a message after "--port=VALUE: ", with nothing of the value or the
// system's files that could drive a terminal. A base the kernel names a port
// at is taken; any other address is judged by its registers' regions.
std::string portvalue(std::string_view value, std::uint16_t& base, const portlookup& at = {});
