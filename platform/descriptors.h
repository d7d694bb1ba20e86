#pragma once
// Standard descriptors for a process that may have been started without them.

// Opens /dev/null on each of descriptors 0 to 2 that is closed. It must come
// before any other open: a file opened while descriptor 1 is closed becomes
// descriptor 1, and the screen text would be written into it (a chip file, the
// parallel port). Ends the process with status 2 when /dev/null cannot be had.
void fillstandardfds();
