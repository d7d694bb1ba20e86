/*
 * Classifies a name without opening it, so a FIFO is not waited on and a device not acted on.
 */
#include "platform/filefacts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

filefacts lookfile(std::string_view name)
{
    std::string path(name);
    filefacts f;
    struct stat s{};
    if (stat(path.c_str(), &s) != 0) {
        f.kind = errno == ENOENT || errno == ENOTDIR ? filekind::missing
                 : errno == EACCES                  ? filekind::denied
                                                    : filekind::unreachable;
        return f;
    }
    f.kind = S_ISREG(s.st_mode) ? filekind::regular : S_ISDIR(s.st_mode) ? filekind::directory : filekind::other;
    // AT_EACCESS judges by the effective user and group, as an open would; the default is the real
    // ones.
    f.readable = faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
    return f;
}
