#include "platform/drives.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::string dosform(std::string path)
{
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return "C:" + path;
}

// The path a removed directory had: the kernel keeps it, marked.
std::string formerpath()
{
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/cwd", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) == path.size() || path[0] != '/') return {};
    path.resize(static_cast<std::size_t>(n));
    constexpr std::string_view mark = " (deleted)";
    if (path.ends_with(mark)) path.resize(path.size() - mark.size());
    return dosform(path);
}

}  // namespace

workdirectory currentdirectory()
{
    std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
    if (cwd != nullptr && cwd.get()[0] == '/') return {dosform(cwd.get()), false};
    // No path leads to it any more: it was removed (or lies outside the root).
    return {formerpath(), true};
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
