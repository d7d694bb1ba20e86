/*
 * Makes descriptors 0 to 2 usable and writes whole buffers through raw system calls, with no stdio
 * buffering.
 */
#include "platform/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

void fillstandardfds()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // Only EBADF means closed; a descriptor that fails otherwise is left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lower ones are open by now, so the lowest free descriptor is fd.
        if (open("/dev/null", O_RDWR) == fd) continue;
        static const char why[] = "kt63soft: a standard descriptor is closed and /dev/null cannot be opened\n";
        [[maybe_unused]] ssize_t w = write(STDERR_FILENO, why, sizeof why - 1);
        // Ends at once, without atexit handlers or stdio flushing.
        std::_Exit(2);
    }
}

int writeall(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        // After 60 of 100 bytes, the next write starts at offset 60 with 40 left.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

std::string writewhole(int fd, std::string_view text)
{
    int err = writeall(fd, text.data(), text.size());
    return err == 0 ? "" : std::strerror(err);
}
