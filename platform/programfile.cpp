/*
 * Follows the /proc/self/exe link; a name that fills the buffer may be cut short, so it counts as
 * failure.
 */
#include "platform/programfile.h"

#include <unistd.h>

#include <climits>

std::string programfile()
{
    char name[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", name, sizeof name);
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof name) return "";
    return std::string(name, static_cast<std::size_t>(n));
}
