/*
 * Closes held descriptors, streams and directories; only ownedfd::close reports a failure.
 */
#include "platform/owned.h"

#include <unistd.h>

#include <cerrno>

void ownedfd::reset(int fd)
{
    // Resetting to the descriptor already held keeps it open.
    if (fd_ >= 0 && fd_ != fd) {
        int err = errno;
        ::close(fd_);
        errno = err;
    }
    fd_ = fd;
}

int ownedfd::close()
{
    int fd = release();
    return fd < 0 || ::close(fd) == 0 ? 0 : errno;
}

void fileclose::operator()(std::FILE* f) const
{
    std::fclose(f);
}

void dirclose::operator()(DIR* d) const
{
    closedir(d);
}
