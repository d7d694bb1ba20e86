#pragma once
// The process's own descriptors as a name can give them (/dev/stdout,
// /dev/fd/3, /proc/self/fd/1): an output so named is written through the
// descriptor, never renamed over the file that the descriptor's link in /proc
// shows.
#include <string_view>

#include "platform/owned.h"

// The number of the descriptor that the name stands for: a name in the
// process's own /proc/self/fd or /proc/thread-self/fd, by any path or link
// that leads there (/dev/fd is one, /dev/stdout another). -1 when it stands
// for no descriptor.
int descriptornamed(std::string_view name);

// Whether the descriptor can take a binary image: fits, or why not.
enum class fdfitness { fits, notopen, readonly, directory, terminal };
fdfitness imagefitness(int fd);

// A copy of the descriptor, above the standard ones and closed on exec, so
// that the image goes where the name led when it was judged.
ownedfd copyofdescriptor(int fd);

// Whether two descriptors lead to the same file (a pipe, a regular file).
bool samefile(int a, int b);

// Whether the name, its links followed, is the file that fd is open on.
bool namesfile(std::string_view name, int fd);
