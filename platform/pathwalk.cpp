#include "platform/pathwalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int maxlinks = 40;   // as the kernel: a longer chain is a loop

// name in directory dir ("" for the current one).
std::string joined(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool mayfollow(int dirfd, const struct stat& link)
{
    struct stat d{};
    if (fstat(dirfd, &d) != 0) return false;
    if ((d.st_mode & S_ISVTX) == 0 || (d.st_mode & S_IWOTH) == 0) return true;
    return link.st_uid == geteuid() || link.st_uid == d.st_uid;
}

int opendir(const char* path)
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

}  // namespace

walkedpath::walkedpath(walkedpath&& other) noexcept
    : dirfd(other.dirfd), name(std::move(other.name)), path(std::move(other.path)), error(other.error),
      otherslink(other.otherslink)
{
    other.dirfd = -1;
}

walkedpath::~walkedpath()
{
    if (dirfd >= 0) close(dirfd);
}

walkedpath walkpath(const std::string& path)
{
    walkedpath w;
    if (path.empty()) {
        w.error = ENOENT;
        return w;
    }
    int dirfd = opendir(path[0] == '/' ? "/" : ".");
    std::string done = path[0] == '/' ? "/" : "";   // the walked directory, free of links
    std::string rest = path;                          // still to walk from at
    std::size_t at = 0;
    auto stop = [&](int err) {
        w.error = err;
        if (dirfd >= 0) close(dirfd);
        return std::move(w);
    };
    if (dirfd < 0) return stop(errno);
    for (int hops = 0;;) {
        while (at < rest.size() && rest[at] == '/') ++at;
        if (at == rest.size()) {   // a directory's path: its own entry
            w.name.assign(1, '.');   // not = ".", which GCC 12 takes for an overlap
            break;
        }
        std::size_t end = rest.find('/', at);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(at, end - at);
        at = end;
        bool dirwanted = at < rest.size();   // a slash follows: a directory, or a link to one
        int fd = openat(dirfd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT || dirwanted) return stop(errno);
            w.name = name;
            break;
        }
        struct stat s{};
        if (fstat(fd, &s) != 0) {
            int err = errno;
            close(fd);
            return stop(err);
        }
        if (S_ISLNK(s.st_mode)) {
            bool allowed = ++hops <= maxlinks && mayfollow(dirfd, s);
            std::string target = allowed ? readtarget(fd) : "";
            int err = errno;
            close(fd);
            if (hops > maxlinks) return stop(ELOOP);
            if (!allowed) {
                w.otherslink = true;
                return stop(0);
            }
            if (target.empty()) return stop(err);
            rest.replace(0, at, target);   // what the link names, then the rest of the path
            at = 0;
            if (target[0] == '/') {
                close(dirfd);
                dirfd = opendir("/");
                if (dirfd < 0) return stop(errno);
                done.assign(1, '/');   // not = "/", which GCC 12 takes for an overlap
            }
            continue;
        }
        if (!dirwanted) {
            close(fd);
            w.name = name;
            break;
        }
        if (!S_ISDIR(s.st_mode)) {
            close(fd);
            return stop(ENOTDIR);
        }
        close(dirfd);
        dirfd = fd;
        done = joined(done, name);
    }
    w.dirfd = dirfd;
    w.path = w.name == "." && !done.empty() ? done : joined(done, w.name);
    return w;
}
