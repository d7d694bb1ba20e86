/*
 * Blocks signals while an object lives; restoring the saved mask lets holds nest.
 */
#include "platform/heldsignals.h"

#include <cerrno>

heldsignals::heldsignals()
{
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &saved_);
}

heldsignals::~heldsignals()
{
    int err = errno;
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
    errno = err;
}
