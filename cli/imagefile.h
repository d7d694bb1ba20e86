#pragma once
// The files a command is given, settled before the port is reached or the
// user asked anything: an image read whole, or an output that can be had.
#include <cstdint>
#include <string>
#include <vector>

// The name as the file system is to take it; "" and why not. The load and the
// save read a leading "C:" as the drive and a backslash as a separator, as the
// menu's dialogs have them typed; a name on the command line means what it
// says, so "C:x" goes to them as "./C:x", and a name with a backslash, which
// they would change, is refused.
std::string filename(const std::string& typed, std::string& why);

// At most most + 1 bytes of FILE, so that the caller can tell one too large;
// false and why ("FILE: no such file") where it cannot be read whole.
bool takeimage(const std::string& typed, std::uint64_t most, std::vector<std::uint8_t>& bytes, std::string& why);

// FILE as an output, the name the file system is to take; "" and why it
// cannot be one (a directory, a device, no directory or no right to write
// there).
std::string outputname(const std::string& typed, std::string& why);
