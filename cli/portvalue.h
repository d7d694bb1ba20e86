#pragma once
// A --port value: a device (/dev/parportN), resolved through the system's
// list of ports, or an I/O address, judged against the system's I/O regions.
// The files are parameters so that tests can stand their own in.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ioports.h"
#include "platform/sysports.h"

// How a --port value is written, for the refusals that say it.
inline constexpr std::string_view portforms = "--port=/dev/parportN or --port=ADDRESS (0xD010, 53264)";

// The base that value names, set in base; or why it cannot be a port's, one
// line for a message after "--port=VALUE: ", with nothing of the value or the
// system's files that could drive a terminal.
std::string portvalue(std::string_view value, std::uint16_t& base, const std::string& root = parportroot,
                      const std::string& ioports = ioportsfile);
