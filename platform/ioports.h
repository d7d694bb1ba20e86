#pragma once
// The I/O regions the kernel has given out, as /proc/ioports lists them: one
// line each, indented two blanks for each region it lies in. The file is a
// parameter so that tests can stand one of their own in. Read as an ordinary
// user, every region shows as 0000-0000.
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* ioportsfile = "/proc/ioports";

struct ioregion {
    unsigned long first = 0, last = 0;
    int depth = 0;       // 0 for a top region, one more for each region it lies in
    std::string owner;   // as the kernel names it: a driver, a device, a bus window
};

// Every region of the file, in its order; none where it cannot be read. A
// line that does not read as a region is left out.
std::vector<ioregion> ioregions(const std::string& file = ioportsfile);

// The same, of a text in the file's form.
std::vector<ioregion> ioregionsin(std::string_view text);
