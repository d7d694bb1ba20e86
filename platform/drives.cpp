#include "platform/drives.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

std::string currentdirectory()
{
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    // Without a reachable current directory (it was removed) the root is the
    // only honest answer that still fits the C:\ form.
    std::string path = cwd != nullptr && cwd.get()[0] == '/' ? cwd.get() : "/";
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return "C:" + path;
}

bool changedirectory(std::string_view typed)
{
    std::string path = hostpath(typed);
    // A drive letter alone names that drive's current directory: for C:, this one.
    return chdir(path.empty() ? "." : path.c_str()) == 0;
}

std::string hostpath(std::string_view typed)
{
    if (typed.size() >= 2 && (typed[0] == 'C' || typed[0] == 'c') && typed[1] == ':') typed.remove_prefix(2);
    std::string path(typed);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}
