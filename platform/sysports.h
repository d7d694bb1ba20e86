#pragma once
// The parallel ports the system has, as the kernel's parport layer lists them
// under /proc/sys/dev/parport: parportN and the first number of its
// base-addr. The root is a parameter so that tests can stand a directory of
// their own in for /proc.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seams.h"

inline constexpr const char* parportroot = "/proc/sys/dev/parport";

// The N of "parportN", as the kernel names its ports; false for any other name
// (a directory such as "default", a number with a leading zero).
bool parportnumber(std::string_view name, unsigned& n);

// The port's ppdev node, /dev/parportN: how a user names it to --port.
std::string devicename(const systemport& p);

// Every port whose base-addr can be read, in the order of their numbers.
std::vector<systemport> systemports(const std::string& root = parportroot);

// Whether a ppdev user is registered on the port named (parportN).
bool ppdevregistered(const std::string& port, const std::string& root = parportroot);

enum class lookup { found, noport, nobase, badbase };

// The base of parportN: found, no such port, no base-addr, or one that does
// not begin with a number.
lookup parportbase(unsigned n, unsigned long& base, const std::string& root = parportroot);
