#include "platform/pathwalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr int maxlinks = 40;   // as the kernel: a longer chain is a loop

// name in directory dir ("" for the current one).
std::string joined(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Whether the link in directory dirfd may be followed; where not, the rule
// that refuses it is set in w.
bool mayfollow(int dirfd, const struct stat& link, walkedpath& w)
{
    uid_t me = geteuid();
    if (me == 0) {
        w.rootslink = link.st_uid != 0;
        w.otherslink = w.rootslink;
        return !w.rootslink;
    }
    struct stat d{};
    // A directory that cannot be looked at is taken for the worst.
    if (fstat(dirfd, &d) != 0) {
        w.otherslink = true;
        return false;
    }
    bool sticky = (d.st_mode & S_ISVTX) != 0 && (d.st_mode & S_IWOTH) != 0;
    w.otherslink = sticky && link.st_uid != me && link.st_uid != d.st_uid;
    return !w.otherslink;
}

int dirfdof(const char* path)
{
    return open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What the link open as fd reads; empty, errno set, when it cannot be read.
std::string readtarget(int fd)
{
    std::string target(4096, '\0');
    ssize_t n = readlinkat(fd, "", target.data(), target.size());
    if (n == 0) errno = ENOENT;
    if (static_cast<std::size_t>(n) == target.size()) errno = ENAMETOOLONG;
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return {};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

struct walkstate {
    ownedfd dir;        // the directory walked to
    std::string done;   // its path, free of links
    std::string rest;   // the path still to walk, from at
    std::size_t at = 0;
};

// The next name to walk, and whether a slash follows it: then it must be a
// directory, or a link to one. False at the end of the path.
bool nextname(walkstate& k, std::string& name, bool& dirwanted)
{
    while (k.at < k.rest.size() && k.rest[k.at] == '/') ++k.at;
    if (k.at == k.rest.size()) return false;
    std::size_t end = k.rest.find('/', k.at);
    if (end == std::string::npos) end = k.rest.size();
    name = k.rest.substr(k.at, end - k.at);
    k.at = end;
    dirwanted = k.at < k.rest.size();
    return true;
}

// Puts what the link open as fd reads in place of the names walked to it; an
// absolute target walks on from the root. 0, or why not.
int takelink(walkstate& k, int fd)
{
    std::string target = readtarget(fd);
    if (target.empty()) return errno;
    k.rest.replace(0, k.at, target);
    k.at = 0;
    if (target[0] != '/') return 0;
    k.dir = ownedfd(dirfdof("/"));
    k.done.assign(1, '/');   // not = "/", which GCC 12 takes for an overlap
    return k.dir ? 0 : errno;
}

}  // namespace

walkedpath walkpath(const std::string& path)
{
    walkedpath w;
    walkstate k{{}, path.empty() || path[0] != '/' ? "" : "/", path, 0};
    auto stop = [&w](int err) {
        w.error = err;
        return std::move(w);
    };
    if (path.empty()) return stop(ENOENT);
    k.dir = ownedfd(dirfdof(path[0] == '/' ? "/" : "."));
    if (!k.dir) return stop(errno);
    std::string name;
    bool dirwanted = false;
    for (int hops = 0;;) {
        if (!nextname(k, name, dirwanted)) {   // a directory's path: its own entry
            w.name.assign(1, '.');   // not = ".", which GCC 12 takes for an overlap
            break;
        }
        ownedfd fd(openat(k.dir.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!fd && errno == ENOENT && !dirwanted) {   // a file to make
            w.name = name;
            break;
        }
        if (!fd) return stop(errno);
        struct stat s{};
        int err = fstat(fd.get(), &s) == 0 ? 0 : errno;
        if (err == 0 && S_ISLNK(s.st_mode)) {
            if (++hops > maxlinks) err = ELOOP;
            else if (mayfollow(k.dir.get(), s, w)) err = takelink(k, fd.get());
            if (err != 0 || w.otherslink) return stop(err);
            continue;
        }
        if (err == 0 && !dirwanted) {
            w.name = name;
            break;
        }
        if (err == 0 && !S_ISDIR(s.st_mode)) err = ENOTDIR;
        if (err != 0) return stop(err);
        k.dir = std::move(fd);
        k.done = joined(k.done, name);
    }
    w.dir = std::move(k.dir);
    w.path = w.name == "." && !k.done.empty() ? k.done : joined(k.done, w.name);
    return w;
}
