#pragma once
// The files a command is given, settled before the port is reached or the
// user asked anything: an image read whole, or an output that can be had.
#include <cstdint>
#include <string>
#include <vector>

// At most most + 1 bytes of FILE, so that the caller can tell one too large;
// false and why ("FILE: no such file") where it cannot be read whole.
bool readimage(const std::string& name, std::uint64_t most, std::vector<std::uint8_t>& bytes, std::string& why);

// Whether FILE can be an output; false and why not (a directory, a device, no
// directory or no right to write there).
bool canwrite(const std::string& name, std::string& why);
