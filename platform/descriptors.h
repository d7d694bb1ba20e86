#pragma once
// Standard descriptors for a process that may have been started without
// them, and what is written to them.
#include <cstddef>
#include <string>
#include <string_view>

// Opens /dev/null on each of descriptors 0 to 2 that is closed. It must come
// before any other open: a file opened while descriptor 1 is closed becomes
// descriptor 1, and the screen text would be written into it (a chip file, the
// parallel port). Ends the process with status 2 when /dev/null cannot be had.
void fillstandardfds();

// Writes size bytes whole to descriptor fd, through interrupted and partial
// writes: 0, or the errno of the write that failed. A write that takes nothing
// is a full disk.
int writeall(int fd, const void* data, std::size_t size);

// writeall, for text: empty, or why not as the system words it ("No space
// left on device").
std::string writewhole(int fd, std::string_view text);
